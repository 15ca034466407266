#include "account/ZPWFeedBackViewModel.h"

using platform::Value;

ZPWFeedBackViewModel::ZPWFeedBackViewModel() : service_(std::make_shared<ZPWFeedBackService>()) {}

void ZPWFeedBackViewModel::requestFeedBackData(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWFeedBackViewModel>(
        service_->serviceRequestFeedBackData(params),
        [](ZPWFeedBackViewModel& self, const Answer<ZPWFeedBackModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // Not a feedback answer: the request is over all the same, so the screen must not keep waiting.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            self.model_ = *model;
            self.sendContent(Value());
        },
        [](ZPWFeedBackViewModel& self, const platform::Error& error) { self.sendError(error); });
}
