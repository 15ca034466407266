/*
 * Issues the two statistics GETs through Httphelper against business URLs. Each raw answer goes
 * through AnswerEnvelope into a typed Answer, with one helper for each payload shape.
 */
#include "marketing/ZPWMarketingClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

using platform::Value;

namespace {

// The statistics payload is a single object, which BaseModel::payload reads into a
// ZPWMarketingModel.
Answer<ZPWMarketingModel> statistics(const Value& answer) {
    return AnswerEnvelope::payload<ZPWMarketingModel>(answer, &BaseModel::payload<ZPWMarketingModel>);
}

// The reader list is read by BaseModel::page into a page of detail models.
Answer<Page<ZPWMarketingDetailModel>> readerPage(const Value& answer) {
    return AnswerEnvelope::payload<Page<ZPWMarketingDetailModel>>(answer, &BaseModel::page<ZPWMarketingDetailModel>);
}

}  // namespace

AnswerSignal<ZPWMarketingModel> ZPWMarketingClient::clientRequestMarketingData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/effect/business"), params).map(&statistics);
}

AnswerSignal<Page<ZPWMarketingDetailModel>> ZPWMarketingClient::clientRequestSendPacketData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/effect/list"), params).map(&readerPage);
}
