#include "marketing/ZPWADApplyCashViewModel.h"

using platform::Value;

ZPWADApplyCashViewModel::ZPWADApplyCashViewModel() : service_(std::make_shared<ZPWADApplyCashService>()) {}

void ZPWADApplyCashViewModel::applyCash(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWADApplyCashViewModel>(
        service_->serviceApplyCash(params),
        [](ZPWADApplyCashViewModel& self, const Answer<ZPWADModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.sendRefusal(answer);
                return;
            }
            self.adModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWADApplyCashViewModel& self, const platform::Error& error) { self.sendError(error); });
}
