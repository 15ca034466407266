#pragma once
// View model of the settings screen: sends the logout through the account service, keeps a successful
// answer in `logoutModel` and announces it with null on updatedContentSignal. A refusal goes to errorSignal as
// ServerMessage::refusal of the server's message (the screen signs out all the same), a transport failure with
// the error; an answer that is not a logout model goes to errorSignal with none, so that the screen waiting with
// its overlay always hears the end of the request (and the merchant stays signed in).

#include <memory>

#include "account/ZPWLogoutModel.h"
#include "account/ZPWMyAccountService.h"
#include "common/BaseViewModel.h"

class ZPWSettingViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWSettingViewModel, BaseViewModel)

public:
    ZPWSettingViewModel();

    // Sends "user/logout" with the stored token.
    void requestLogout();

    const std::shared_ptr<ZPWMyAccountService>& myAccountService() const { return myAccountService_; }
    void setMyAccountService(std::shared_ptr<ZPWMyAccountService> service) { myAccountService_ = std::move(service); }
    // The last logout answer; none until the first one.
    const std::shared_ptr<ZPWLogoutModel>& logoutModel() const { return logoutModel_; }
    void setLogoutModel(std::shared_ptr<ZPWLogoutModel> model) { logoutModel_ = std::move(model); }

private:
    std::shared_ptr<ZPWMyAccountService> myAccountService_;
    std::shared_ptr<ZPWLogoutModel> logoutModel_;
};
