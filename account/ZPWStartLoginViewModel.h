#pragma once
// View model of the login screen: sends the login through the login service (which stores the login data of a
// successful answer before this view model sees it), keeps a successful answer in `loginModel` and announces it
// with null on updatedContentSignal. A refusal goes to errorSignal as ServerMessage::refusal of the server's
// message, a transport failure with the error; an answer that is not a login (the unusable answer the client
// makes of a null, array or text answer, an empty body, or a success without a token) goes to
// errorSignal with none, so that the screen waiting with its overlay always hears the end of the request.

#include <cstdint>
#include <memory>

#include "common/ZPWLoginModel.h"
#include "account/ZPWLoginService.h"
#include "common/BaseViewModel.h"

class ZPWStartLoginViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWStartLoginViewModel, BaseViewModel)

public:
    // `sType` chooses the tab bar that a successful login installs (0 or 1; any other value installs none).
    explicit ZPWStartLoginViewModel(std::int64_t sType = 0);
    static std::shared_ptr<ZPWStartLoginViewModel> initWithType(std::int64_t sType) {
        return std::make_shared<ZPWStartLoginViewModel>(sType);
    }

    // Logs in with {mobile, passwd, role}; `isSaveInfo` remembers the answer's phone number (or forgets the
    // remembered one) when the login succeeds.
    void requestLogin(const platform::Value& params, bool isSaveInfo);

    const std::shared_ptr<ZPWLoginService>& loginService() const { return loginService_; }
    void setLoginService(std::shared_ptr<ZPWLoginService> service) { loginService_ = std::move(service); }
    // The last login answer; none until the first one.
    const std::shared_ptr<ZPWLoginModel>& loginModel() const { return loginModel_; }
    void setLoginModel(std::shared_ptr<ZPWLoginModel> model) { loginModel_ = std::move(model); }
    std::int64_t sType() const { return sType_; }
    void setSType(std::int64_t type) { sType_ = type; }

private:
    std::shared_ptr<ZPWLoginService> loginService_;
    std::shared_ptr<ZPWLoginModel> loginModel_;
    std::int64_t sType_ = 0;
};
