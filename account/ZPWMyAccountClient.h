#pragma once
// Requests of the account: password change, logout and password reset, each mapped to its answer model: a success's
// model, the server's refusal with its message, or unusable for an answer that is not a JSON object
// (common/AnswerEnvelope).

#include "account/ZPWLogoutModel.h"
#include "account/ZPWModifyPsdModel.h"
#include "account/ZPWResetModel.h"
#include "common/Answer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWMyAccountClient : public platform::Object {
    PLATFORM_CLASS(ZPWMyAccountClient, platform::Object)

public:
    // The operations are virtual so that tests can stand in for them.

    // POST "user/alterpassword" {token, mobile, oldpasswd, password} -> ZPWModifyPsdModel.
    virtual AnswerSignal<ZPWModifyPsdModel> clientRequestMofifyPassword(const platform::Value& params);
    // POST "user/logout" with the stored token -> ZPWLogoutModel.
    virtual AnswerSignal<ZPWLogoutModel> clientRequestLogout();
    // POST "user/resetpassword" {mobile, code, password} -> ZPWResetModel.
    virtual AnswerSignal<ZPWResetModel> clientRequestResetPassword(const platform::Value& params);
};
