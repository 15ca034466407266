/*
 * Forwards each ad-management request to the ad client and returns the client's answer signal
 * unchanged. Every operation checks the client first, because setClient can replace it with null.
 * With no client it returns noClientAnswer of the same answer type instead of calling through.
 */
#include "marketing/ZPWADManageService.h"

using platform::Value;

// The constructor makes its own client, so a new service works without setClient.
ZPWADManageService::ZPWADManageService() : client_(std::make_shared<ZPWADManageClient>()) {}

AnswerSignal<ZPWBoxInfoModel> ZPWADManageService::serviceRequestBoxInfo(const Value& params) {
    return client_ ? client_->clientRequestBoxInfo(params) : noClientAnswer<ZPWBoxInfoModel>();
}

AnswerSignal<Page<ZPWADManageModel>> ZPWADManageService::serviceRequestData(const Value& params) {
    return client_ ? client_->clientRequestADManageData(params) : noClientAnswer<Page<ZPWADManageModel>>();
}

AnswerSignal<ZPWADModel> ZPWADManageService::serviceRequestSubmitData(const Value& params) {
    return client_ ? client_->clientRequestADSubmitData(params) : noClientAnswer<ZPWADModel>();
}

AnswerSignal<ZPWADModel> ZPWADManageService::serviceRequestStopSendAD(const Value& params) {
    return client_ ? client_->clientRequestStopSend(params) : noClientAnswer<ZPWADModel>();
}

AnswerSignal<ZPWADModel> ZPWADManageService::servicerequestDeleteADData(const Value& params) {
    return client_ ? client_->clientRequestDeleteADData(params) : noClientAnswer<ZPWADModel>();
}

// The editing detail comes back as an untyped platform::Value rather than a model, so its shape is
// left to the caller.
AnswerSignal<platform::Value> ZPWADManageService::serviceRequestEditingData(const Value& params) {
    return client_ ? client_->clientRequestADEditingData(params) : noClientAnswer<platform::Value>();
}
