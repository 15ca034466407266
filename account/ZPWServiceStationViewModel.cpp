#include "account/ZPWServiceStationViewModel.h"

using platform::Value;

ZPWServiceStationViewModel::ZPWServiceStationViewModel() : loginService_(std::make_shared<ZPWLoginService>()) {}

void ZPWServiceStationViewModel::requestServiceStationCode(const Value& params) {
    if (!loginService_) return;
    subscribeRequest<ZPWServiceStationViewModel>(
        loginService_->serviceRequestStationCode(params),
        [](ZPWServiceStationViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWServiceStationModel>();
            if (!model) {
                self.sendError(std::nullopt);
                return;
            }
            self.serviceStationModel_ = std::move(model);
            self.sendContent(Value());
        },
        [](ZPWServiceStationViewModel& self, const platform::Error& error) { self.sendError(error); });
}
