#include "account/ZPWLoginService.h"

#include "common/ZPWLoginModel.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/mapping/Conversion.h"

using platform::Value;

ZPWLoginService::ZPWLoginService() : loginClient_(std::make_shared<ZPWLoginClient>()) {}

ZPWLoginService::AnswerSignal ZPWLoginService::serviceRequestLogin(const Value& params, bool isSaveInfo) {
    if (!loginClient_) return noClientAnswer();
    return loginClient_->clientRequestLogin(params).doNext([isSaveInfo](const Value& value) {
        const auto model = value.objectAs<ZPWLoginModel>();
        if (!model || !model->isSuccessfulLogin()) return;
        auto& store = ZPWUserInfoManagerShared::sharedInstance();
        store.loginSuccessfulSaveData(*model);
        if (isSaveInfo)
            store.loginSaveAmount(model->mobile);
        else
            store.removeAmount();
    });
}

ZPWLoginService::AnswerSignal ZPWLoginService::serviceRequestRegistered(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestRegistered(params) : noClientAnswer();
}

ZPWLoginService::AnswerSignal ZPWLoginService::serviceRequestMobileCode(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestMobileCode(params) : noClientAnswer();
}

ZPWLoginService::AnswerSignal ZPWLoginService::serviceRequestMobileCodeSign(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestMobileCodeSign(params) : noClientAnswer();
}

ZPWLoginService::AnswerSignal ZPWLoginService::serviceRequestStationCode(const Value& params) {
    return loginClient_ ? loginClient_->clientRequestStationCode(params) : noClientAnswer();
}
