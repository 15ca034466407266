#include "marketing/ZPWMarketingClient.h"

#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "marketing/ZPWMarketingDetailModel.h"
#include "marketing/ZPWMarketingModel.h"

using platform::Value;

namespace {

Value statistics(const Value& answer) {
    if (!BaseModel::isSuccess(answer)) return BaseModel::singleModel<SuccessBaseModel>(answer);
    return BaseModel::payloadModel<ZPWMarketingModel>(answer);
}

Value readerPage(const Value& answer) {
    if (!BaseModel::isSuccess(answer)) return BaseModel::singleModel<SuccessBaseModel>(answer);
    return BaseModel::modelList<ZPWMarketingDetailModel>(answer);
}

}  // namespace

ZPWMarketingClient::AnswerSignal ZPWMarketingClient::clientRequestMarketingData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/effect/business"), params).map(&statistics);
}

ZPWMarketingClient::AnswerSignal ZPWMarketingClient::clientRequestSendPacketData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/effect/list"), params).map(&readerPage);
}
