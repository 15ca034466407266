#pragma once
// View model of the password reset: the two-step SMS-code exchange and the reset itself.
//
// Announcements on updatedContentSignal: null when the SMS answer arrived (kept in `phoneCode`); "smsCodeFailed"
// when the exchange ended without sending a code (`smsFailureMessage` holds the server's message when it gave
// one); "forgetPwd" when the reset answer arrived (kept in `resetModel`). errorSignal carries only the reset's own
// failure: the transport error, or none for an answer that is not a reset answer.

#include <memory>
#include <optional>
#include <string>

#include "account/ZPWLoginService.h"
#include "account/ZPWMyAccountService.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWResetModel.h"
#include "common/BaseViewModel.h"

class ZPWForgotPasswordViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWForgotPasswordViewModel, BaseViewModel)

public:
    static constexpr const char* kResetTag = "forgetPwd";
    static constexpr const char* kSmsFailedTag = "smsCodeFailed";

    ZPWForgotPasswordViewModel();

    // {mobile}: the first SMS step; a usable sign leads to requestMobileCodeSign.
    void requestMobileCode(const platform::Value& params);
    // {mobile, sign}
    void requestMobileCodeSign(const platform::Value& params);
    // {mobile, code, password}
    void requestResetPassWord(const platform::Value& params);

    const std::shared_ptr<ZPWOPhoneCodeModel>& phoneCode() const { return phoneCode_; }
    void setPhoneCode(std::shared_ptr<ZPWOPhoneCodeModel> model) { phoneCode_ = std::move(model); }
    const std::shared_ptr<ZPWResetModel>& resetModel() const { return resetModel_; }
    void setResetModel(std::shared_ptr<ZPWResetModel> model) { resetModel_ = std::move(model); }
    const std::shared_ptr<ZPWMyAccountService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWMyAccountService> service) { service_ = std::move(service); }
    const std::shared_ptr<ZPWLoginService>& login_service() const { return loginService_; }
    void setLogin_service(std::shared_ptr<ZPWLoginService> service) { loginService_ = std::move(service); }
    const std::optional<std::string>& smsFailureMessage() const { return smsFailureMessage_; }

private:
    void smsFailed(std::optional<std::string> message);

    std::shared_ptr<ZPWOPhoneCodeModel> phoneCode_;
    std::shared_ptr<ZPWResetModel> resetModel_;
    std::shared_ptr<ZPWMyAccountService> service_;
    std::shared_ptr<ZPWLoginService> loginService_;
    std::optional<std::string> smsFailureMessage_;
};
