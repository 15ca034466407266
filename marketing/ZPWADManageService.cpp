#include "marketing/ZPWADManageService.h"

using platform::Value;

namespace {
// What a service answers when it has no client: one null value.
ZPWADManageService::AnswerSignal noClient() { return ZPWADManageService::AnswerSignal::just(Value()); }
}  // namespace

ZPWADManageService::ZPWADManageService() : client_(std::make_shared<ZPWADManageClient>()) {}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestBoxInfo(const Value& params) {
    return client_ ? client_->clientRequestBoxInfo(params) : noClient();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestData(const Value& params) {
    return client_ ? client_->clientRequestADManageData(params) : noClient();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestSubmitData(const Value& params) {
    return client_ ? client_->clientRequestADSubmitData(params) : noClient();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestStopSendAD(const Value& params) {
    return client_ ? client_->clientRequestStopSend(params) : noClient();
}

ZPWADManageService::AnswerSignal ZPWADManageService::servicerequestDeleteADData(const Value& params) {
    return client_ ? client_->clientRequestDeleteADData(params) : noClient();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestEditingData(const Value& params) {
    return client_ ? client_->clientRequestADEditingData(params) : noClient();
}
