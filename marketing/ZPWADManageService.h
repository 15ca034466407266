#pragma once
// Published-box and ad requests through the ad client, passed through unchanged.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWADManageClient.h"

class ZPWADManageService : public LoadDataService {
    PLATFORM_CLASS(ZPWADManageService, LoadDataService)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    ZPWADManageService();

    virtual AnswerSignal serviceRequestBoxInfo(const platform::Value& params);
    virtual AnswerSignal serviceRequestData(const platform::Value& params);
    virtual AnswerSignal serviceRequestSubmitData(const platform::Value& params);
    virtual AnswerSignal serviceRequestStopSendAD(const platform::Value& params);
    virtual AnswerSignal servicerequestDeleteADData(const platform::Value& params);
    virtual AnswerSignal serviceRequestEditingData(const platform::Value& params);

    const std::shared_ptr<ZPWADManageClient>& client() const { return client_; }
    void setClient(std::shared_ptr<ZPWADManageClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<ZPWADManageClient> client_;
};
