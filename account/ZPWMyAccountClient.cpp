/*
 * Each request posts to a business path on the app's server and maps the reply envelope to that
 * request's answer model. Only logout builds its own parameters.
 */
#include "account/ZPWMyAccountClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"
#include "common/ZPWUserInfoManagerShared.h"

using platform::Value;

AnswerSignal<ZPWModifyPsdModel> ZPWMyAccountClient::clientRequestMofifyPassword(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/alterpassword"), params)
        .map(&AnswerEnvelope::model<ZPWModifyPsdModel>);
}

AnswerSignal<ZPWLogoutModel> ZPWMyAccountClient::clientRequestLogout() {
    // The token is read from the user store at each call, so logout sends whatever token is stored
    // at that moment.
    Value params(Value::Dictionary{{"token", Value(ZPWUserInfoManagerShared::sharedInstance().readToken())}});
    return Httphelper::AFPOST(AppConfig::businessUrl("user/logout"), params).map(&AnswerEnvelope::model<ZPWLogoutModel>);
}

AnswerSignal<ZPWResetModel> ZPWMyAccountClient::clientRequestResetPassword(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/resetpassword"), params)
        .map(&AnswerEnvelope::model<ZPWResetModel>);
}
