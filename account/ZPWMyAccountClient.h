#pragma once
// Requests of the account: password change, logout and password reset, each mapped to its answer model (or the
// empty dictionary for an answer that is not a JSON object).

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWMyAccountClient : public platform::Object {
    PLATFORM_CLASS(ZPWMyAccountClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    // POST "user/alterpassword" {token, mobile, oldpasswd, password} -> ZPWModifyPsdModel.
    virtual AnswerSignal clientRequestMofifyPassword(const platform::Value& params);
    // POST "user/logout" with the stored token -> ZPWLogoutModel.
    virtual AnswerSignal clientRequestLogout();
    // POST "user/resetpassword" {mobile, code, password} -> ZPWResetModel.
    virtual AnswerSignal clientRequestResetPassword(const platform::Value& params);
};
