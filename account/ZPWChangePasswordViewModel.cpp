/*
 * Turns the account service's password-change answer into the base view model's signals: a usable
 * model is stored and announced, anything else ends as a refusal or an error.
 */
#include "account/ZPWChangePasswordViewModel.h"

using platform::Value;

ZPWChangePasswordViewModel::ZPWChangePasswordViewModel()
    : myAccountService_(std::make_shared<ZPWMyAccountService>()) {}

void ZPWChangePasswordViewModel::requestMofifyPassword(const Value& params) {
    // With no service, nothing is sent and no signal fires.
    if (!myAccountService_) return;
    subscribeRequest<ZPWChangePasswordViewModel>(
        myAccountService_->serviceRequestMofifyPassword(params),
        [](ZPWChangePasswordViewModel& self, const Answer<ZPWModifyPsdModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // Not a password-change answer: the request is over all the same, so the screen must not keep
                // waiting.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            // Stored before the signal, so a listener that reads modifyModel sees this answer.
            self.modifyModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWChangePasswordViewModel& self, const platform::Error& error) { self.sendError(error); });
}
