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
                self.errorSignal().sendNext(std::nullopt);
                return;
            }
            self.serviceStationModel_ = std::move(model);
            self.updatedContentSignal().sendNext(Value());
        },
        [](ZPWServiceStationViewModel& self, const platform::Error& error) { self.errorSignal().sendNext(error); });
}
