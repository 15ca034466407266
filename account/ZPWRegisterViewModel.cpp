/*
 * Registration view model on the SMS-code base, tagged "registerCode", that sends the registration
 * and turns each answer into the stored model with a null content signal, a refusal or an error.
 */
#include "account/ZPWRegisterViewModel.h"

using platform::Value;

ZPWRegisterViewModel::ZPWRegisterViewModel(std::int64_t sType)
    : ZPWSmsCodeViewModel(Value(kRegisterCodeTag)), sType_(sType) {}

void ZPWRegisterViewModel::requestRegistered(const Value& params) {
    const auto& service = loginService();
    // Without a login service no request goes out and no signal follows.
    if (!service) return;
    subscribeRequest<ZPWRegisterViewModel>(
        service->serviceRequestRegistered(params),
        [](ZPWRegisterViewModel& self, const Answer<ZPWRegisteredModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // When sendRefusal reports it sent nothing, an empty error is sent so that an
                // observer still hears the end.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            self.registeredModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWRegisterViewModel& self, const platform::Error& error) { self.sendError(error); });
}
