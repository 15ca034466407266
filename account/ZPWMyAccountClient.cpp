#include "account/ZPWMyAccountClient.h"

#include "account/ZPWLogoutModel.h"
#include "account/ZPWModifyPsdModel.h"
#include "account/ZPWResetModel.h"
#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "common/ZPWUserInfoManagerShared.h"

using platform::Value;

ZPWMyAccountClient::AnswerSignal ZPWMyAccountClient::clientRequestMofifyPassword(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/alterpassword"), params)
        .map(&BaseModel::singleModel<ZPWModifyPsdModel>);
}

ZPWMyAccountClient::AnswerSignal ZPWMyAccountClient::clientRequestLogout() {
    Value params(Value::Dictionary{{"token", Value(ZPWUserInfoManagerShared::sharedInstance().readToken())}});
    return Httphelper::AFPOST(AppConfig::businessUrl("user/logout"), params)
        .map(&BaseModel::singleModel<ZPWLogoutModel>);
}

ZPWMyAccountClient::AnswerSignal ZPWMyAccountClient::clientRequestResetPassword(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/resetpassword"), params)
        .map(&BaseModel::singleModel<ZPWResetModel>);
}
