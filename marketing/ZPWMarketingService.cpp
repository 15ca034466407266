#include "marketing/ZPWMarketingService.h"

using platform::Value;

ZPWMarketingService::ZPWMarketingService() : client_(std::make_shared<ZPWMarketingClient>()) {}

ZPWMarketingService::AnswerSignal ZPWMarketingService::servceMarketingServiceData(const Value& params) {
    return client_ ? client_->clientRequestMarketingData(params) : noClientAnswer();
}

ZPWMarketingService::AnswerSignal ZPWMarketingService::servceSendPacketServiceData(const Value& params) {
    return client_ ? client_->clientRequestSendPacketData(params) : noClientAnswer();
}
