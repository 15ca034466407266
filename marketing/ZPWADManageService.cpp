#include "marketing/ZPWADManageService.h"

using platform::Value;

ZPWADManageService::ZPWADManageService() : client_(std::make_shared<ZPWADManageClient>()) {}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestBoxInfo(const Value& params) {
    return client_ ? client_->clientRequestBoxInfo(params) : noClientAnswer();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestData(const Value& params) {
    return client_ ? client_->clientRequestADManageData(params) : noClientAnswer();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestSubmitData(const Value& params) {
    return client_ ? client_->clientRequestADSubmitData(params) : noClientAnswer();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestStopSendAD(const Value& params) {
    return client_ ? client_->clientRequestStopSend(params) : noClientAnswer();
}

ZPWADManageService::AnswerSignal ZPWADManageService::servicerequestDeleteADData(const Value& params) {
    return client_ ? client_->clientRequestDeleteADData(params) : noClientAnswer();
}

ZPWADManageService::AnswerSignal ZPWADManageService::serviceRequestEditingData(const Value& params) {
    return client_ ? client_->clientRequestADEditingData(params) : noClientAnswer();
}
