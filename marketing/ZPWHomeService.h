#pragma once
// The home tab's service: holds its client and sends nothing.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWHomeClient.h"

class ZPWHomeService : public LoadDataService {
    PLATFORM_CLASS(ZPWHomeService, LoadDataService)

public:
    ZPWHomeService() : homeClient_(std::make_shared<ZPWHomeClient>()) {}

    const std::shared_ptr<ZPWHomeClient>& homeClient() const { return homeClient_; }

private:
    std::shared_ptr<ZPWHomeClient> homeClient_;
};
