#pragma once
// Spread-statistics requests through the statistics client, passed through unchanged.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWMarketingClient.h"

class ZPWMarketingService : public LoadDataService {
    PLATFORM_CLASS(ZPWMarketingService, LoadDataService)

public:
    // The operations are virtual so that tests can stand in for them.

    ZPWMarketingService();

    virtual AnswerSignal<ZPWMarketingModel> servceMarketingServiceData(const platform::Value& params);
    virtual AnswerSignal<Page<ZPWMarketingDetailModel>> servceSendPacketServiceData(const platform::Value& params);

    const std::shared_ptr<ZPWMarketingClient>& client() const { return client_; }
    void setClient(std::shared_ptr<ZPWMarketingClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<ZPWMarketingClient> client_;
};
