/*
 * Wraps the login client and adds saving to the login request. Every request goes through
 * loginClient_; with no client set, each returns noClientAnswer instead. Only the login has a side
 * effect, run in doNext as each answer passes.
 */
#include "account/ZPWLoginService.h"

#include "common/ZPWUserInfoManagerShared.h"

using platform::Value;

ZPWLoginService::ZPWLoginService() : loginClient_(std::make_shared<ZPWLoginClient>()) {}

AnswerSignal<ZPWLoginModel> ZPWLoginService::serviceRequestLogin(const Value& params, bool isSaveInfo) {
    if (!loginClient_) return noClientAnswer<ZPWLoginModel>();
    // isSaveInfo is captured by value, so each subscription uses the flag given at this call.
    return loginClient_->clientRequestLogin(params).doNext([isSaveInfo](const Answer<ZPWLoginModel>& answer) {
        const auto* model = answer.value();
        // Refusals, unusable answers and models without a token leave the store untouched.
        if (!model || !(*model)->isSuccessfulLogin()) return;
        auto& store = ZPWUserInfoManagerShared::sharedInstance();
        store.loginSuccessfulSaveData(**model);
        // The number remembered is the answer's mobile, not the one typed into the request.
        if (isSaveInfo)
            store.loginSaveAmount((*model)->mobile);
        else
            store.removeAmount();
    });
}

AnswerSignal<ZPWRegisteredModel> ZPWLoginService::serviceRequestRegistered(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestRegistered(params) : noClientAnswer<ZPWRegisteredModel>();
}

AnswerSignal<Value> ZPWLoginService::serviceRequestMobileCode(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestMobileCode(params) : noClientAnswer<Value>();
}

AnswerSignal<ZPWOPhoneCodeModel> ZPWLoginService::serviceRequestMobileCodeSign(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestMobileCodeSign(params) : noClientAnswer<ZPWOPhoneCodeModel>();
}

AnswerSignal<ZPWServiceStationModel> ZPWLoginService::serviceRequestStationCode(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestStationCode(params) : noClientAnswer<ZPWServiceStationModel>();
}
