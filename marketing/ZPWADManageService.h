#pragma once
// Published-box and ad requests through the ad client, passed through unchanged.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWADManageClient.h"

class ZPWADManageService : public LoadDataService {
    PLATFORM_CLASS(ZPWADManageService, LoadDataService)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;

    ZPWADManageService();

    AnswerSignal serviceRequestBoxInfo(const platform::Value& params);
    AnswerSignal serviceRequestData(const platform::Value& params);
    AnswerSignal serviceRequestSubmitData(const platform::Value& params);
    AnswerSignal serviceRequestStopSendAD(const platform::Value& params);
    AnswerSignal servicerequestDeleteADData(const platform::Value& params);
    AnswerSignal serviceRequestEditingData(const platform::Value& params);

    const std::shared_ptr<ZPWADManageClient>& client() const { return client_; }
    void setClient(std::shared_ptr<ZPWADManageClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<ZPWADManageClient> client_;
};
