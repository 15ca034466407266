#include "marketing/ZPWGiftService.h"

using platform::Value;

ZPWGiftService::ZPWGiftService() : giftClient_(std::make_shared<ZPWGiftClient>()) {}

AnswerSignal<Page<ZPWGiftUsedModel>> ZPWGiftService::serviceRequestGiftListData(const Value& params) {
    return giftClient_ ? giftClient_->clientRequestGiftListData(params) : noClientAnswer<Page<ZPWGiftUsedModel>>();
}

AnswerSignal<ZPWGiftCheckModel> ZPWGiftService::serviceRequestGiftCheckData(const Value& params) {
    return giftClient_ ? giftClient_->clientRequestgiftCheckData(params) : noClientAnswer<ZPWGiftCheckModel>();
}

AnswerSignal<ZPWGiftCheckModel> ZPWGiftService::serviceRequestDeleteGift(const Value& params) {
    return giftClient_ ? giftClient_->clientRequestDelete(params) : noClientAnswer<ZPWGiftCheckModel>();
}
