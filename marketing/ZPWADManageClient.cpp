#include "marketing/ZPWADManageClient.h"

#include "common/AppConfig.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"

using platform::Value;

namespace {
Answer<Page<ZPWADManageModel>> adManageList(const Value& answer) {
    return Answer<Page<ZPWADManageModel>>::of(BaseModel::rows<ZPWADManageModel>(answer, true));
}
}  // namespace

AnswerSignal<ZPWBoxInfoModel> ZPWADManageClient::clientRequestBoxInfo(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/ad/detail/business"), params)
        .map(&BaseModel::mapped<ZPWBoxInfoModel>);
}

AnswerSignal<Page<ZPWADManageModel>> ZPWADManageClient::clientRequestADManageData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/ad/detail/business"), params).map(&adManageList);
}

AnswerSignal<ZPWADModel> ZPWADManageClient::clientRequestADSubmitData(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("manager/index.php?mod=store&act=update"), params)
        .map(&BaseModel::mapped<ZPWADModel>);
}

AnswerSignal<ZPWADModel> ZPWADManageClient::clientRequestStopSend(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("marketing/ad/revoke"), params)
        .map(&BaseModel::mapped<ZPWADModel>);
}

AnswerSignal<ZPWADModel> ZPWADManageClient::clientRequestDeleteADData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=advertising&act=del"), params)
        .map(&BaseModel::mapped<ZPWADModel>);
}

AnswerSignal<Value> ZPWADManageClient::clientRequestADEditingData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=advertising&act=detail"), params)
        .map(&BaseModel::dictionary);
}
