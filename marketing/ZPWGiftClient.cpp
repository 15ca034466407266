#include "marketing/ZPWGiftClient.h"

#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "marketing/ZPWGiftCheckModel.h"
#include "marketing/ZPWGiftUsedModel.h"

using platform::Value;

namespace {

Value signupPage(const Value& answer) {
    if (!BaseModel::isSuccess(answer)) return BaseModel::singleModel<SuccessBaseModel>(answer);
    return BaseModel::modelList<ZPWGiftUsedModel>(answer);
}

}  // namespace

ZPWGiftClient::AnswerSignal ZPWGiftClient::clientRequestGiftListData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("marketing/coupon/list/business"), params).map(&signupPage);
}

ZPWGiftClient::AnswerSignal ZPWGiftClient::clientRequestgiftCheckData(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("manager/index.php?mod=coupon&act=use"), params)
        .map(&BaseModel::singleModel<ZPWGiftCheckModel>);
}

ZPWGiftClient::AnswerSignal ZPWGiftClient::clientRequestDelete(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("marketing/coupon/del"), params)
        .map(&BaseModel::singleModel<ZPWGiftCheckModel>);
}
