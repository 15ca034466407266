#include "marketing/ZPWADManageClient.h"

#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWADModel.h"
#include "marketing/ZPWBoxInfoModel.h"

using platform::Value;

namespace {
Value adManageList(const Value& answer) { return BaseModel::modelList<ZPWADManageModel>(answer, true); }
}  // namespace

ZPWADManageClient::AnswerSignal ZPWADManageClient::clientRequestBoxInfo(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/ad/detail/business"), params)
        .map(&BaseModel::singleModel<ZPWBoxInfoModel>);
}

ZPWADManageClient::AnswerSignal ZPWADManageClient::clientRequestADManageData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/ad/detail/business"), params).map(&adManageList);
}

ZPWADManageClient::AnswerSignal ZPWADManageClient::clientRequestADSubmitData(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("manager/index.php?mod=store&act=update"), params)
        .map(&BaseModel::singleModel<ZPWADModel>);
}

ZPWADManageClient::AnswerSignal ZPWADManageClient::clientRequestStopSend(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("marketing/ad/revoke"), params)
        .map(&BaseModel::singleModel<ZPWADModel>);
}

ZPWADManageClient::AnswerSignal ZPWADManageClient::clientRequestDeleteADData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=advertising&act=del"), params)
        .map(&BaseModel::singleModel<ZPWADModel>);
}

ZPWADManageClient::AnswerSignal ZPWADManageClient::clientRequestADEditingData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=advertising&act=detail"), params);
}
