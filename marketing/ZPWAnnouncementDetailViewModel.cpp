/*
 * Sends one detail request through the announcement service made in the constructor;
 * subscribeRequest calls the first handler with each answer and the second with a transport
 * failure.
 */
#include "marketing/ZPWAnnouncementDetailViewModel.h"

using platform::Value;

ZPWAnnouncementDetailViewModel::ZPWAnnouncementDetailViewModel()
    : announcementService_(std::make_shared<ZPWAnnouncementService>()) {}

void ZPWAnnouncementDetailViewModel::requesetAnnouncementDetailData(const Value& params) {
    // If the service was set to null, no request goes out and no signal is sent.
    if (!announcementService_) return;
    subscribeRequest<ZPWAnnouncementDetailViewModel>(
        announcementService_->serviceRequestAnnouncementDetailData(params),
        [](ZPWAnnouncementDetailViewModel& self, const Answer<ZPWAnnouncementDetailModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                self.sendRefusal(answer);
                return;
            }
            self.announcementDetailModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWAnnouncementDetailViewModel& self, const platform::Error& error) { self.sendError(error); });
}
