#pragma once
// Requests of sign-in: login, registration, the two-step SMS code and the service-station code. Each returns a cold
// signal with the typed answer: the mapped model (or for "sms/getsigncode" the answer dictionary), unusable for an
// answer that is not a JSON object; a transport failure is the signal's error. The screens read the code and
// message of the model themselves.

#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "account/ZPWServiceStationModel.h"
#include "common/Answer.h"
#include "common/ZPWLoginModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWLoginClient : public platform::Object {
    PLATFORM_CLASS(ZPWLoginClient, platform::Object)

public:
    // The operations are virtual so that tests can stand in for them.

    // POST "user/login" {mobile, passwd, role} -> ZPWLoginModel.
    virtual AnswerSignal<ZPWLoginModel> clientRequestLogin(const platform::Value& params);
    // POST "user/register" {uname, mobile, passwd, code} -> ZPWRegisteredModel.
    virtual AnswerSignal<ZPWRegisteredModel> clientRequestRegistered(const platform::Value& params);
    // GET "sms/getsigncode" {mobile} -> the answer dictionary itself.
    virtual AnswerSignal<platform::Value> clientRequestMobileCode(const platform::Value& params);
    // GET "sms/sendcode" {mobile, sign} -> ZPWOPhoneCodeModel.
    virtual AnswerSignal<ZPWOPhoneCodeModel> clientRequestMobileCodeSign(const platform::Value& params);
    // POST "user/merchantjoin" {token, authCode} -> ZPWServiceStationModel.
    virtual AnswerSignal<ZPWServiceStationModel> clientRequestStationCode(const platform::Value& params);
};
