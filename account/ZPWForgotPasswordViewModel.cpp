#include "account/ZPWForgotPasswordViewModel.h"

#include "account/ZPWSmsCodeExchange.h"

using platform::Value;

ZPWForgotPasswordViewModel::ZPWForgotPasswordViewModel()
    : service_(std::make_shared<ZPWMyAccountService>()), loginService_(std::make_shared<ZPWLoginService>()) {}

void ZPWForgotPasswordViewModel::requestMobileCode(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWForgotPasswordViewModel>(
        loginService_->serviceRequestMobileCode(params),
        [params](ZPWForgotPasswordViewModel& self, const Answer<Value>& answer) {
            auto step = ZPWSmsCodeExchange::afterSignCode(answer, params);
            if (step.next) self.requestMobileCodeSign(*step.next);
            else self.smsFailed(std::move(step.failure));
        },
        [](ZPWForgotPasswordViewModel& self, const platform::Error&) { self.smsFailed(std::nullopt); });
}

void ZPWForgotPasswordViewModel::requestMobileCodeSign(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWForgotPasswordViewModel>(
        loginService_->serviceRequestMobileCodeSign(params),
        [](ZPWForgotPasswordViewModel& self, const Answer<ZPWOPhoneCodeModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.smsFailed(std::nullopt);
                return;
            }
            self.phoneCode_ = *model;
            self.sendContent(Value());
        },
        [](ZPWForgotPasswordViewModel& self, const platform::Error&) { self.smsFailed(std::nullopt); });
}

void ZPWForgotPasswordViewModel::requestResetPassWord(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWForgotPasswordViewModel>(
        service_->serviceRequestResetPassword(params),
        [](ZPWForgotPasswordViewModel& self, const Answer<ZPWResetModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.sendError(std::nullopt);
                return;
            }
            self.resetModel_ = *model;
            self.sendContent(Value(kResetTag));
        },
        [](ZPWForgotPasswordViewModel& self, const platform::Error& error) { self.sendError(error); });
}

void ZPWForgotPasswordViewModel::smsFailed(std::optional<std::string> message) {
    smsFailureMessage_ = std::move(message);
    sendContent(Value(kSmsFailedTag));
}
