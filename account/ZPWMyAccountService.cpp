/*
 * Forwards each account request to its client. When the client has been set to null, each returns
 * noClientAnswer for its model instead.
 */
#include "account/ZPWMyAccountService.h"

using platform::Value;

// Each service makes its own client, which setMyAccountClient can replace or clear.
ZPWMyAccountService::ZPWMyAccountService() : myAccountClient_(std::make_shared<ZPWMyAccountClient>()) {}

AnswerSignal<ZPWModifyPsdModel> ZPWMyAccountService::serviceRequestMofifyPassword(const Value& params) {
    return myAccountClient_ ? myAccountClient_->clientRequestMofifyPassword(params) : noClientAnswer<ZPWModifyPsdModel>();
}

AnswerSignal<ZPWLogoutModel> ZPWMyAccountService::serviceRequestLogout() {
    return myAccountClient_ ? myAccountClient_->clientRequestLogout() : noClientAnswer<ZPWLogoutModel>();
}

AnswerSignal<ZPWResetModel> ZPWMyAccountService::serviceRequestResetPassword(const Value& params) {
    return myAccountClient_ ? myAccountClient_->clientRequestResetPassword(params) : noClientAnswer<ZPWResetModel>();
}
