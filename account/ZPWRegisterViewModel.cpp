#include "account/ZPWRegisterViewModel.h"

#include "account/ZPWSmsCodeExchange.h"

using platform::Value;

ZPWRegisterViewModel::ZPWRegisterViewModel(std::int64_t sType)
    : sType_(sType), loginService_(std::make_shared<ZPWLoginService>()) {}

void ZPWRegisterViewModel::requestRegistered(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWRegisterViewModel>(
        loginService_->serviceRequestRegistered(params),
        [](ZPWRegisterViewModel& self, const Answer<ZPWRegisteredModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.sendError(std::nullopt);
                return;
            }
            self.registeredModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWRegisterViewModel& self, const platform::Error& error) { self.sendError(error); });
}

void ZPWRegisterViewModel::requestMobileCode(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWRegisterViewModel>(
        loginService_->serviceRequestMobileCode(params),
        [params](ZPWRegisterViewModel& self, const Answer<Value>& answer) {
            auto step = ZPWSmsCodeExchange::afterSignCode(answer, params);
            if (step.next) self.requestMobileCodeSign(*step.next);
            else self.smsFailed(std::move(step.failure));
        },
        [](ZPWRegisterViewModel& self, const platform::Error&) { self.smsFailed(std::nullopt); });
}

void ZPWRegisterViewModel::requestMobileCodeSign(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWRegisterViewModel>(
        loginService_->serviceRequestMobileCodeSign(params),
        [](ZPWRegisterViewModel& self, const Answer<ZPWOPhoneCodeModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.smsFailed(std::nullopt);
                return;
            }
            self.phoneCode_ = *model;
            self.sendContent(Value(kRegisterCodeTag));
        },
        [](ZPWRegisterViewModel& self, const platform::Error&) { self.smsFailed(std::nullopt); });
}

void ZPWRegisterViewModel::smsFailed(std::optional<std::string> message) {
    smsFailureMessage_ = std::move(message);
    sendContent(Value(kSmsFailedTag));
}
