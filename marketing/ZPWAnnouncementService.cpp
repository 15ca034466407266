#include "marketing/ZPWAnnouncementService.h"

using platform::Value;

ZPWAnnouncementService::ZPWAnnouncementService() : announcementClient_(std::make_shared<ZPWAnnouncementClient>()) {}

ZPWAnnouncementService::AnswerSignal ZPWAnnouncementService::serviceRequestAnnouncementData(const Value& params) {
    return announcementClient_ ? announcementClient_->clientRequestAnnouncementData(params) : noClientAnswer();
}

ZPWAnnouncementService::AnswerSignal ZPWAnnouncementService::serviceRequestAnnouncementDetailData(
    const Value& params) {
    return announcementClient_ ? announcementClient_->clinetRequestAnnouncementDetailData(params) : noClientAnswer();
}
