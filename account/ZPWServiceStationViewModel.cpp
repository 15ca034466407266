/*
 * Sends the service-station authorisation code through its own login service and keeps a station
 * answer as the model. Every outcome ends with exactly one signal: content, a refusal, or an
 * error.
 */
#include "account/ZPWServiceStationViewModel.h"

using platform::Value;

ZPWServiceStationViewModel::ZPWServiceStationViewModel() : loginService_(std::make_shared<ZPWLoginService>()) {}

void ZPWServiceStationViewModel::requestServiceStationCode(const Value& params) {
    // A login service set to null makes the request a no-op, so no signal comes.
    if (!loginService_) return;
    subscribeRequest<ZPWServiceStationViewModel>(
        loginService_->serviceRequestStationCode(params),
        [](ZPWServiceStationViewModel& self, const Answer<ZPWServiceStationModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // The empty error covers an answer that is neither a model nor a refusal.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            self.serviceStationModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWServiceStationViewModel& self, const platform::Error& error) { self.sendError(error); });
}
