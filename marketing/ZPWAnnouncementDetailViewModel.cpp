#include "marketing/ZPWAnnouncementDetailViewModel.h"

using platform::Value;

ZPWAnnouncementDetailViewModel::ZPWAnnouncementDetailViewModel()
    : announcementService_(std::make_shared<ZPWAnnouncementService>()) {}

void ZPWAnnouncementDetailViewModel::requesetAnnouncementDetailData(const Value& params) {
    if (!announcementService_) return;
    subscribeRequest<ZPWAnnouncementDetailViewModel>(
        announcementService_->serviceRequestAnnouncementDetailData(params),
        [](ZPWAnnouncementDetailViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWAnnouncementDetailModel>();
            if (!model) return;
            self.announcementDetailModel_ = std::move(model);
            self.sendContent(Value());
        },
        [](ZPWAnnouncementDetailViewModel& self, const platform::Error& error) { self.sendError(error); });
}
