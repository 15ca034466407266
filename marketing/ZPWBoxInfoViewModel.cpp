#include "marketing/ZPWBoxInfoViewModel.h"

using platform::Value;

ZPWBoxInfoViewModel::ZPWBoxInfoViewModel() : service_(std::make_shared<ZPWADManageService>()) {}

void ZPWBoxInfoViewModel::requestBoxInfo(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWBoxInfoViewModel>(
        service_->serviceRequestBoxInfo(params),
        [](ZPWBoxInfoViewModel& self, const Answer<ZPWBoxInfoModel>& answer) {
            const auto* model = answer.value();
            // An answer that is no box (null, an array, a text) is a failure with nothing to show: announcing it
            // lets the screen take its overlay down instead of waiting for good.
            if (!model) {
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            self.dataModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWBoxInfoViewModel& self, const platform::Error& error) { self.sendError(error); });
}
