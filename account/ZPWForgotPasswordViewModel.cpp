/*
 * Sends the password reset for the reset screen on top of the SMS-code view model; the constructor
 * gives it its own account service.
 */
#include "account/ZPWForgotPasswordViewModel.h"

using platform::Value;

ZPWForgotPasswordViewModel::ZPWForgotPasswordViewModel()
    : ZPWSmsCodeViewModel(Value()), service_(std::make_shared<ZPWMyAccountService>()) {}

void ZPWForgotPasswordViewModel::requestResetPassWord(const Value& params) {
    // With no service set, nothing is sent and no signal fires.
    if (!service_) return;
    subscribeRequest<ZPWForgotPasswordViewModel>(
        service_->serviceRequestResetPassword(params),
        [](ZPWForgotPasswordViewModel& self, const Answer<ZPWResetModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // Without a model the answer is either a refusal, sent with its message, or
                // unusable, sent as an error with none.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            // The model is stored before the tag is sent, so a screen reading resetModel on
            // kResetTag finds the new one.
            self.resetModel_ = *model;
            self.sendContent(Value(kResetTag));
        },
        [](ZPWForgotPasswordViewModel& self, const platform::Error& error) { self.sendError(error); });
}
