#include "account/ZPWLoginClient.h"

#include "account/ZPWLoginModel.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "account/ZPWServiceStationModel.h"
#include "common/AppConfig.h"
#include "common/Httphelper.h"

using platform::Value;

namespace {
std::string urlFor(const char* path) { return AppConfig::businessBaseUrl() + path; }
}  // namespace

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestLogin(const Value& params) {
    return Httphelper::AFPOST(urlFor("user/login"), params).map(&BaseModel::singleModel<ZPWLoginModel>);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestRegistered(const Value& params) {
    return Httphelper::AFPOST(urlFor("user/register"), params).map(&BaseModel::singleModel<ZPWRegisteredModel>);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestMobileCode(const Value& params) {
    return Httphelper::AFGET(urlFor("sms/getsigncode"), params).map(&BaseModel::passThrough);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestMobileCodeSign(const Value& params) {
    return Httphelper::AFGET(urlFor("sms/sendcode"), params).map(&BaseModel::singleModel<ZPWOPhoneCodeModel>);
}

ZPWLoginClient::AnswerSignal ZPWLoginClient::clientRequestStationCode(const Value& params) {
    return Httphelper::AFPOST(urlFor("user/merchantjoin"), params)
        .map(&BaseModel::singleModel<ZPWServiceStationModel>);
}
