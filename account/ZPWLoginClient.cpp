#include "account/ZPWLoginClient.h"

#include "common/ZPWLoginModel.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "account/ZPWServiceStationModel.h"
#include "common/AppConfig.h"
#include "common/Httphelper.h"

using platform::Value;

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestLogin(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/login"), params).map(&BaseModel::singleModel<ZPWLoginModel>);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestRegistered(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/register"), params)
        .map(&BaseModel::singleModel<ZPWRegisteredModel>);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestMobileCode(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("sms/getsigncode"), params).map(&BaseModel::passThrough);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestMobileCodeSign(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("sms/sendcode"), params)
        .map(&BaseModel::singleModel<ZPWOPhoneCodeModel>);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestStationCode(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/merchantjoin"), params)
        .map(&BaseModel::singleModel<ZPWServiceStationModel>);
}
