#include "marketing/ZPWMarketingClient.h"

#include "common/AppConfig.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"

using platform::Value;

namespace {

Answer<ZPWMarketingModel> statistics(const Value& answer) {
    return BaseModel::unlessRefused<ZPWMarketingModel>(answer, &BaseModel::payload<ZPWMarketingModel>);
}

Answer<Page<ZPWMarketingDetailModel>> readerPage(const Value& answer) {
    return BaseModel::unlessRefused<Page<ZPWMarketingDetailModel>>(answer, &BaseModel::page<ZPWMarketingDetailModel>);
}

}  // namespace

AnswerSignal<ZPWMarketingModel> ZPWMarketingClient::clientRequestMarketingData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/effect/business"), params).map(&statistics);
}

AnswerSignal<Page<ZPWMarketingDetailModel>> ZPWMarketingClient::clientRequestSendPacketData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/effect/list"), params).map(&readerPage);
}
