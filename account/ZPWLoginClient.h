#pragma once
// Requests of sign-in: login, registration, the two-step SMS code and the service-station code. Each returns a cold
// signal with the mapped answer (a model, or for "sms/getsigncode" the answer dictionary) or the empty dictionary
// for an answer that is not a JSON object; a transport failure is the signal's error.

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWLoginClient : public platform::Object {
    PLATFORM_CLASS(ZPWLoginClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    // POST "user/login" {mobile, passwd, role} -> ZPWLoginModel.
    virtual AnswerSignal clientRequestLogin(const platform::Value& params);
    // POST "user/register" {uname, mobile, passwd, code} -> ZPWRegisteredModel.
    virtual AnswerSignal clientRequestRegistered(const platform::Value& params);
    // GET "sms/getsigncode" {mobile} -> the answer dictionary itself.
    virtual AnswerSignal clientRequestMobileCode(const platform::Value& params);
    // GET "sms/sendcode" {mobile, sign} -> ZPWOPhoneCodeModel.
    virtual AnswerSignal clientRequestMobileCodeSign(const platform::Value& params);
    // POST "user/merchantjoin" {token, authCode} -> ZPWServiceStationModel.
    virtual AnswerSignal clientRequestStationCode(const platform::Value& params);
};
