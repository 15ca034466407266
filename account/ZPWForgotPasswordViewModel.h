#pragma once
// View model of the password reset: the two-step SMS-code exchange (ZPWSmsCodeViewModel, a code sent announced with
// null) and the reset itself.
//
// A successful reset is kept in `resetModel` and announced with "forgetPwd". errorSignal carries only the reset's
// own failure: its refusal (ServerMessage::refusal of the server's message), the transport error, or none for an
// answer that is not a reset answer.

#include <memory>
#include <optional>
#include <string>

#include "account/ZPWMyAccountService.h"
#include "account/ZPWResetModel.h"
#include "account/ZPWSmsCodeViewModel.h"

class ZPWForgotPasswordViewModel : public ZPWSmsCodeViewModel {
    PLATFORM_CLASS(ZPWForgotPasswordViewModel, ZPWSmsCodeViewModel)

public:
    static constexpr const char* kResetTag = "forgetPwd";

    ZPWForgotPasswordViewModel();

    // {mobile, code, password}
    void requestResetPassWord(const platform::Value& params);

    const std::shared_ptr<ZPWResetModel>& resetModel() const { return resetModel_; }
    void setResetModel(std::shared_ptr<ZPWResetModel> model) { resetModel_ = std::move(model); }
    const std::shared_ptr<ZPWMyAccountService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWMyAccountService> service) { service_ = std::move(service); }
    const std::shared_ptr<ZPWLoginService>& login_service() const { return loginService(); }
    void setLogin_service(std::shared_ptr<ZPWLoginService> service) { setLoginService(std::move(service)); }

private:
    std::shared_ptr<ZPWResetModel> resetModel_;
    std::shared_ptr<ZPWMyAccountService> service_;
};
