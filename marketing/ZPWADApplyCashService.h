#pragma once
// The cash application through its client, with no side effect of its own.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWADApplyCashClient.h"

class ZPWADApplyCashService : public LoadDataService {
    PLATFORM_CLASS(ZPWADApplyCashService, LoadDataService)

public:
    ZPWADApplyCashService();
    virtual AnswerSignal<ZPWADModel> serviceApplyCash(const platform::Value& params);

    const std::shared_ptr<ZPWADApplyCashClient>& client() const { return client_; }
    void setClient(std::shared_ptr<ZPWADApplyCashClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<ZPWADApplyCashClient> client_;
};
