/*
 * Forwards each statistics request to the client it holds. Because setClient can clear the client,
 * a call with none returns noClientAnswer of the matching type instead of sending a request.
 */
#include "marketing/ZPWMarketingService.h"

using platform::Value;

ZPWMarketingService::ZPWMarketingService() : client_(std::make_shared<ZPWMarketingClient>()) {}

AnswerSignal<ZPWMarketingModel> ZPWMarketingService::servceMarketingServiceData(const Value& params) {
    return client_ ? client_->clientRequestMarketingData(params) : noClientAnswer<ZPWMarketingModel>();
}

AnswerSignal<Page<ZPWMarketingDetailModel>> ZPWMarketingService::servceSendPacketServiceData(const Value& params) {
    return client_ ? client_->clientRequestSendPacketData(params) : noClientAnswer<Page<ZPWMarketingDetailModel>>();
}
