/*
 * Forwards each announcement request to the client made in the constructor. If the client was set
 * to null, each request instead gets the signal that noClientAnswer makes for its answer type.
 */
#include "marketing/ZPWAnnouncementService.h"

using platform::Value;

ZPWAnnouncementService::ZPWAnnouncementService() : announcementClient_(std::make_shared<ZPWAnnouncementClient>()) {}

AnswerSignal<Page<ZPWAnnouncementInfotModel>> ZPWAnnouncementService::serviceRequestAnnouncementData(const Value& params) {
    return announcementClient_ ? announcementClient_->clientRequestAnnouncementData(params) : noClientAnswer<Page<ZPWAnnouncementInfotModel>>();
}

AnswerSignal<ZPWAnnouncementDetailModel> ZPWAnnouncementService::serviceRequestAnnouncementDetailData(
    const Value& params) {
    return announcementClient_ ? announcementClient_->clinetRequestAnnouncementDetailData(params) : noClientAnswer<ZPWAnnouncementDetailModel>();
}
