#pragma once
// View model of the change-password screen: sends the change through the account service, keeps a successful
// answer in `modifyModel` and announces it with null on updatedContentSignal. A refusal goes to errorSignal as
// ServerMessage::refusal of the server's message, a transport failure with
// the error; an answer that is not a password-change model goes to errorSignal with none, so that the screen
// waiting with its overlay always hears the end of the request.

#include <memory>

#include "account/ZPWModifyPsdModel.h"
#include "account/ZPWMyAccountService.h"
#include "common/BaseViewModel.h"

class ZPWChangePasswordViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWChangePasswordViewModel, BaseViewModel)

public:
    ZPWChangePasswordViewModel();

    // Sends {token, mobile, oldpasswd, password} as given.
    void requestMofifyPassword(const platform::Value& params);

    const std::shared_ptr<ZPWMyAccountService>& myAccountService() const { return myAccountService_; }
    void setMyAccountService(std::shared_ptr<ZPWMyAccountService> service) { myAccountService_ = std::move(service); }
    // The last answer; none until the first one.
    const std::shared_ptr<ZPWModifyPsdModel>& modifyModel() const { return modifyModel_; }
    void setModifyModel(std::shared_ptr<ZPWModifyPsdModel> model) { modifyModel_ = std::move(model); }

private:
    std::shared_ptr<ZPWMyAccountService> myAccountService_;
    std::shared_ptr<ZPWModifyPsdModel> modifyModel_;
};
