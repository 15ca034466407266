#include "account/ZPWFeedBackViewModel.h"

using platform::Value;

ZPWFeedBackViewModel::ZPWFeedBackViewModel() : service_(std::make_shared<ZPWFeedBackService>()) {}

void ZPWFeedBackViewModel::requestFeedBackData(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWFeedBackViewModel>(
        service_->serviceRequestFeedBackData(params),
        [](ZPWFeedBackViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWFeedBackModel>();
            if (!model) {
                // Not a feedback answer: the request is over all the same, so the screen must not keep waiting.
                self.sendError(std::nullopt);
                return;
            }
            self.model_ = std::move(model);
            self.sendContent(Value());
        },
        [](ZPWFeedBackViewModel& self, const platform::Error& error) { self.sendError(error); });
}
