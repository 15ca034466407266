#include "marketing/ZPWADApplyCashViewModel.h"

using platform::Value;

ZPWADApplyCashViewModel::ZPWADApplyCashViewModel() : service_(std::make_shared<ZPWADApplyCashService>()) {}

void ZPWADApplyCashViewModel::applyCash(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWADApplyCashViewModel>(
        service_->serviceApplyCash(params),
        [](ZPWADApplyCashViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWADModel>();
            if (!model) return;
            self.adModel_ = std::move(model);
            self.sendContent(Value());
        },
        [](ZPWADApplyCashViewModel& self, const platform::Error& error) { self.sendError(error); });
}
