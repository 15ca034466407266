#pragma once
// Sign-up requests through the sign-up client, passed through unchanged.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWGiftClient.h"

class ZPWGiftService : public LoadDataService {
    PLATFORM_CLASS(ZPWGiftService, LoadDataService)

public:
    // The operations are virtual so that tests can stand in for them.

    ZPWGiftService();

    virtual AnswerSignal<Page<ZPWGiftUsedModel>> serviceRequestGiftListData(const platform::Value& params);
    virtual AnswerSignal<ZPWGiftCheckModel> serviceRequestGiftCheckData(const platform::Value& params);
    virtual AnswerSignal<ZPWGiftCheckModel> serviceRequestDeleteGift(const platform::Value& params);

    const std::shared_ptr<ZPWGiftClient>& giftClient() const { return giftClient_; }
    void setGiftClient(std::shared_ptr<ZPWGiftClient> client) { giftClient_ = std::move(client); }

private:
    std::shared_ptr<ZPWGiftClient> giftClient_;
};
