#pragma once
// Announcement requests through the announcement client, passed through unchanged.

#include <memory>

#include "common/LoadDataService.h"
#include "marketing/ZPWAnnouncementClient.h"

class ZPWAnnouncementService : public LoadDataService {
    PLATFORM_CLASS(ZPWAnnouncementService, LoadDataService)

public:

    ZPWAnnouncementService();

    // The operations are virtual so that tests can stand in for them.
    virtual AnswerSignal<Page<ZPWAnnouncementInfotModel>> serviceRequestAnnouncementData(const platform::Value& params);
    virtual AnswerSignal<ZPWAnnouncementDetailModel> serviceRequestAnnouncementDetailData(const platform::Value& params);

    const std::shared_ptr<ZPWAnnouncementClient>& announcementClient() const { return announcementClient_; }
    void setAnnouncementClient(std::shared_ptr<ZPWAnnouncementClient> client) {
        announcementClient_ = std::move(client);
    }

private:
    std::shared_ptr<ZPWAnnouncementClient> announcementClient_;
};
