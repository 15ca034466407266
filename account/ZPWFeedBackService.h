#pragma once
// The feedback request through the feedback client, passed through unchanged.

#include <memory>

#include "account/ZPWFeedBackClient.h"
#include "common/LoadDataService.h"

class ZPWFeedBackService : public LoadDataService {
    PLATFORM_CLASS(ZPWFeedBackService, LoadDataService)

public:
    ZPWFeedBackService();

    // Virtual so that tests can stand in for it.
    virtual AnswerSignal<ZPWFeedBackModel> serviceRequestFeedBackData(const platform::Value& params);

    const std::shared_ptr<ZPWFeedBackClient>& client() const { return client_; }
    void setClient(std::shared_ptr<ZPWFeedBackClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<ZPWFeedBackClient> client_;
};
