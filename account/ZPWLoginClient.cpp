#include "account/ZPWLoginClient.h"

#include "common/AppConfig.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"

using platform::Value;

AnswerSignal<ZPWLoginModel> ZPWLoginClient::clientRequestLogin(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/login"), params).map(&BaseModel::mapped<ZPWLoginModel>);
}

AnswerSignal<ZPWRegisteredModel> ZPWLoginClient::clientRequestRegistered(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/register"), params)
        .map(&BaseModel::mapped<ZPWRegisteredModel>);
}

AnswerSignal<Value> ZPWLoginClient::clientRequestMobileCode(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("sms/getsigncode"), params).map(&BaseModel::dictionary);
}

AnswerSignal<ZPWOPhoneCodeModel> ZPWLoginClient::clientRequestMobileCodeSign(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("sms/sendcode"), params)
        .map(&BaseModel::mapped<ZPWOPhoneCodeModel>);
}

AnswerSignal<ZPWServiceStationModel> ZPWLoginClient::clientRequestStationCode(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/merchantjoin"), params)
        .map(&BaseModel::mapped<ZPWServiceStationModel>);
}
