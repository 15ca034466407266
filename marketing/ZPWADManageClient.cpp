#include "marketing/ZPWADManageClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

using platform::Value;

namespace {
Answer<Page<ZPWADManageModel>> adManageList(const Value& answer) {
    return AnswerEnvelope::payload<Page<ZPWADManageModel>>(answer, &BaseModel::page<ZPWADManageModel>);
}
Answer<Value> editingDetail(const Value& answer) {
    return AnswerEnvelope::payload<Value>(answer, &BaseModel::dictionary);
}
}  // namespace

AnswerSignal<ZPWBoxInfoModel> ZPWADManageClient::clientRequestBoxInfo(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/ad/detail/business"), params)
        .map(&AnswerEnvelope::model<ZPWBoxInfoModel>);
}

AnswerSignal<Page<ZPWADManageModel>> ZPWADManageClient::clientRequestADManageData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/ad/detail/business"), params).map(&adManageList);
}

AnswerSignal<ZPWADModel> ZPWADManageClient::clientRequestADSubmitData(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("manager/index.php?mod=store&act=update"), params)
        .map(&AnswerEnvelope::model<ZPWADModel>);
}

AnswerSignal<ZPWADModel> ZPWADManageClient::clientRequestStopSend(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("marketing/ad/revoke"), params)
        .map(&AnswerEnvelope::model<ZPWADModel>);
}

AnswerSignal<ZPWADModel> ZPWADManageClient::clientRequestDeleteADData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=advertising&act=del"), params)
        .map(&AnswerEnvelope::model<ZPWADModel>);
}

AnswerSignal<Value> ZPWADManageClient::clientRequestADEditingData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=advertising&act=detail"), params)
        .map(&editingDetail);
}
