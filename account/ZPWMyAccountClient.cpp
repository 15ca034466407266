#include "account/ZPWMyAccountClient.h"

#include "common/AppConfig.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"
#include "common/ZPWUserInfoManagerShared.h"

using platform::Value;

AnswerSignal<ZPWModifyPsdModel> ZPWMyAccountClient::clientRequestMofifyPassword(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/alterpassword"), params)
        .map(&BaseModel::mapped<ZPWModifyPsdModel>);
}

AnswerSignal<ZPWLogoutModel> ZPWMyAccountClient::clientRequestLogout() {
    Value params(Value::Dictionary{{"token", Value(ZPWUserInfoManagerShared::sharedInstance().readToken())}});
    return Httphelper::AFPOST(AppConfig::businessUrl("user/logout"), params).map(&BaseModel::mapped<ZPWLogoutModel>);
}

AnswerSignal<ZPWResetModel> ZPWMyAccountClient::clientRequestResetPassword(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/resetpassword"), params)
        .map(&BaseModel::mapped<ZPWResetModel>);
}
