#include "marketing/ZPWGiftClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

using platform::Value;

namespace {

Answer<Page<ZPWGiftUsedModel>> signupPage(const Value& answer) {
    return AnswerEnvelope::payload<Page<ZPWGiftUsedModel>>(answer, &BaseModel::page<ZPWGiftUsedModel>);
}

}  // namespace

AnswerSignal<Page<ZPWGiftUsedModel>> ZPWGiftClient::clientRequestGiftListData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/coupon/list/business"), params).map(&signupPage);
}

AnswerSignal<ZPWGiftCheckModel> ZPWGiftClient::clientRequestgiftCheckData(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("manager/index.php?mod=coupon&act=use"), params)
        .map(&AnswerEnvelope::model<ZPWGiftCheckModel>);
}

AnswerSignal<ZPWGiftCheckModel> ZPWGiftClient::clientRequestDelete(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("marketing/coupon/del"), params)
        .map(&AnswerEnvelope::model<ZPWGiftCheckModel>);
}
