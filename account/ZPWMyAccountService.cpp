#include "account/ZPWMyAccountService.h"

using platform::Value;

ZPWMyAccountService::ZPWMyAccountService() : myAccountClient_(std::make_shared<ZPWMyAccountClient>()) {}

ZPWMyAccountService::AnswerSignal ZPWMyAccountService::serviceRequestMofifyPassword(const Value& params) {
    return myAccountClient_ ? myAccountClient_->clientRequestMofifyPassword(params) : noClientAnswer();
}

ZPWMyAccountService::AnswerSignal ZPWMyAccountService::serviceRequestLogout() {
    return myAccountClient_ ? myAccountClient_->clientRequestLogout() : noClientAnswer();
}

ZPWMyAccountService::AnswerSignal ZPWMyAccountService::serviceRequestResetPassword(const Value& params) {
    return myAccountClient_ ? myAccountClient_->clientRequestResetPassword(params) : noClientAnswer();
}
