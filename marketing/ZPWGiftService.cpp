#include "marketing/ZPWGiftService.h"

using platform::Value;

ZPWGiftService::ZPWGiftService() : giftClient_(std::make_shared<ZPWGiftClient>()) {}

ZPWGiftService::AnswerSignal ZPWGiftService::serviceRequestGiftListData(const Value& params) {
    return giftClient_ ? giftClient_->clientRequestGiftListData(params) : noClientAnswer();
}

ZPWGiftService::AnswerSignal ZPWGiftService::serviceRequestGiftCheckData(const Value& params) {
    return giftClient_ ? giftClient_->clientRequestgiftCheckData(params) : noClientAnswer();
}

ZPWGiftService::AnswerSignal ZPWGiftService::serviceRequestDeleteGift(const Value& params) {
    return giftClient_ ? giftClient_->clientRequestDelete(params) : noClientAnswer();
}
