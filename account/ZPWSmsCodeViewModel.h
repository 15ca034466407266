#pragma once
// Base of the registration and password-reset view models: the two-step SMS-code exchange (ZPWSmsCodeExchange)
// through the login service. A code sent is kept in `phoneCode` and announced with the derived class's tag; an
// exchange that ends without sending one (a refused or sign-less first step, a refused, failed or unusable answer
// to either step) announces "smsCodeFailed" with the message to show in `smsFailureMessage` (the server's, when it
// gave one). Neither goes to errorSignal, so an SMS answer never ends what the screen shows for a request under way.

#include <memory>
#include <optional>
#include <string>

#include "account/ZPWLoginService.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "common/BaseViewModel.h"

class ZPWSmsCodeViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWSmsCodeViewModel, BaseViewModel)

public:
    static constexpr const char* kSmsFailedTag = "smsCodeFailed";

    // {mobile}: the first SMS step; a usable sign leads to requestMobileCodeSign.
    void requestMobileCode(const platform::Value& params);
    // {mobile, sign}
    void requestMobileCodeSign(const platform::Value& params);

    const std::shared_ptr<ZPWOPhoneCodeModel>& phoneCode() const { return phoneCode_; }
    void setPhoneCode(std::shared_ptr<ZPWOPhoneCodeModel> model) { phoneCode_ = std::move(model); }
    const std::shared_ptr<ZPWLoginService>& loginService() const { return loginService_; }
    void setLoginService(std::shared_ptr<ZPWLoginService> service) { loginService_ = std::move(service); }
    const std::optional<std::string>& smsFailureMessage() const { return smsFailureMessage_; }

protected:
    // `codeSentTag`: what a code sent is announced with.
    explicit ZPWSmsCodeViewModel(platform::Value codeSentTag);

private:
    void smsFailed(std::optional<std::string> message);

    platform::Value codeSentTag_;
    std::shared_ptr<ZPWOPhoneCodeModel> phoneCode_;
    std::shared_ptr<ZPWLoginService> loginService_;
    std::optional<std::string> smsFailureMessage_;
};
