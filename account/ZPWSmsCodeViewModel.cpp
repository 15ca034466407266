/*
 * Runs the two-step SMS exchange: requestMobileCode asks for a sign, and afterSignCode decides
 * whether requestMobileCodeSign follows. Every path ends in exactly one announcement on
 * updatedContentSignal: the derived class's tag when a code was sent, or kSmsFailedTag after
 * smsFailed stores the message to show.
 */
#include "account/ZPWSmsCodeViewModel.h"

#include "account/ZPWSmsCodeExchange.h"

using platform::Value;

ZPWSmsCodeViewModel::ZPWSmsCodeViewModel(Value codeSentTag)
    : codeSentTag_(std::move(codeSentTag)), loginService_(std::make_shared<ZPWLoginService>()) {}

void ZPWSmsCodeViewModel::requestMobileCode(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWSmsCodeViewModel>(
        loginService_->serviceRequestMobileCode(params),
        [params](ZPWSmsCodeViewModel& self, const Answer<Value>& answer) {
            auto step = ZPWSmsCodeExchange::afterSignCode(answer, params);
            if (step.next) self.requestMobileCodeSign(*step.next);
            else self.smsFailed(std::move(step.failure));
        },
        [](ZPWSmsCodeViewModel& self, const platform::Error&) { self.smsFailed(std::nullopt); });
}

void ZPWSmsCodeViewModel::requestMobileCodeSign(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWSmsCodeViewModel>(
        loginService_->serviceRequestMobileCodeSign(params),
        [](ZPWSmsCodeViewModel& self, const Answer<ZPWOPhoneCodeModel>& answer) {
            const auto* model = answer.value();
            // A missing model, whether refused or unusable, ends the exchange with the refusal's
            // message, if any.
            if (!model) {
                self.smsFailed(answer.refusalMessage());
                return;
            }
            self.phoneCode_ = *model;
            // The model is stored before the announcement, so observers can read phoneCode when
            // they hear the tag.
            self.sendContent(self.codeSentTag_);
        },
        [](ZPWSmsCodeViewModel& self, const platform::Error&) { self.smsFailed(std::nullopt); });
}

void ZPWSmsCodeViewModel::smsFailed(std::optional<std::string> message) {
    // The message is stored before the announcement so observers read the current failure, not an
    // earlier one.
    smsFailureMessage_ = std::move(message);
    sendContent(Value(kSmsFailedTag));
}
