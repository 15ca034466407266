#pragma once
// Requests of sign-in: login, registration, the two-step SMS code and the service-station code. Each returns a cold
// signal with the typed answer (common/AnswerEnvelope): the mapped model of a success (or for "sms/getsigncode" the
// answer dictionary), the server's refusal with its message, unusable for an answer that is not a JSON object; a
// transport failure is the signal's error.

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

    // The login answer: a success without a usable token is unusable (withToken).
    static Answer<ZPWLoginModel> loginAnswer(const platform::Value& answer);
    static Answer<ZPWLoginModel> withToken(Answer<ZPWLoginModel> login);
    // The "sms/getsigncode" answer: a refusal carries "message" only when it is a text.
    static Answer<platform::Value> signCodeAnswer(const platform::Value& answer);
};
