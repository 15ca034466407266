#include "account/ZPWMyAccountService.h"

using platform::Value;

namespace {
// What a service answers when it has no client: one null value.
ZPWMyAccountService::AnswerSignal noClient() { return ZPWMyAccountService::AnswerSignal::just(Value()); }
}  // namespace

ZPWMyAccountService::ZPWMyAccountService() : myAccountClient_(std::make_shared<ZPWMyAccountClient>()) {}

ZPWMyAccountService::AnswerSignal ZPWMyAccountService::serviceRequestMofifyPassword(const Value& params) {
    return myAccountClient_ ? myAccountClient_->clientRequestMofifyPassword(params) : noClient();
}

ZPWMyAccountService::AnswerSignal ZPWMyAccountService::serviceRequestLogout() {
    return myAccountClient_ ? myAccountClient_->clientRequestLogout() : noClient();
}

ZPWMyAccountService::AnswerSignal ZPWMyAccountService::serviceRequestResetPassword(const Value& params) {
    return myAccountClient_ ? myAccountClient_->clientRequestResetPassword(params) : noClient();
}
