#pragma once
// Published-box and ad requests through the ad client, passed through unchanged.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWADManageClient.h"

class ZPWADManageService : public LoadDataService {
    PLATFORM_CLASS(ZPWADManageService, LoadDataService)

public:
    // The operations are virtual so that tests can stand in for them.

    ZPWADManageService();

    virtual AnswerSignal<ZPWBoxInfoModel> serviceRequestBoxInfo(const platform::Value& params);
    virtual AnswerSignal<Page<ZPWADManageModel>> serviceRequestData(const platform::Value& params);
    virtual AnswerSignal<ZPWADModel> serviceRequestSubmitData(const platform::Value& params);
    virtual AnswerSignal<ZPWADModel> serviceRequestStopSendAD(const platform::Value& params);
    virtual AnswerSignal<ZPWADModel> servicerequestDeleteADData(const platform::Value& params);
    virtual AnswerSignal<platform::Value> serviceRequestEditingData(const platform::Value& params);

    const std::shared_ptr<ZPWADManageClient>& client() const { return client_; }
    void setClient(std::shared_ptr<ZPWADManageClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<ZPWADManageClient> client_;
};
