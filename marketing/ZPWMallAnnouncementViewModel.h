#pragma once
// View model of the second announcements screen, which nothing opens: only its service.

#include <memory>

#include "common/BaseViewModel.h"
#include "marketing/ZPWAnnouncementService.h"

class ZPWMallAnnouncementViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWMallAnnouncementViewModel, BaseViewModel)

public:
    ZPWMallAnnouncementViewModel() : announcementService_(std::make_shared<ZPWAnnouncementService>()) {}

    const std::shared_ptr<ZPWAnnouncementService>& announcementService() const { return announcementService_; }

private:
    std::shared_ptr<ZPWAnnouncementService> announcementService_;
};
