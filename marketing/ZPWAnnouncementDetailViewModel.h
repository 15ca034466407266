#pragma once
// View model of one announcement's detail request. Nothing in the application creates it: the detail screen
// opened from the list shows the row it is given.

#include <memory>
#include <optional>
#include <string>

#include "common/BaseViewModel.h"
#include "marketing/ZPWAnnouncementDetailModel.h"
#include "marketing/ZPWAnnouncementService.h"

class ZPWAnnouncementDetailViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWAnnouncementDetailViewModel, BaseViewModel)

public:
    ZPWAnnouncementDetailViewModel();

    // Sends the detail request: a detail answer is stored in announcementDetailModel and announced with null on
    // updatedContentSignal; a refusal goes to errorSignal as ServerMessage::refusal; an unusable answer
    // is ignored; a transport failure goes to errorSignal with the error.
    void requesetAnnouncementDetailData(const platform::Value& params);
    // The empty text.
    std::string readMessage() const { return {}; }

    const std::shared_ptr<ZPWAnnouncementService>& announcementService() const { return announcementService_; }
    void setAnnouncementService(std::shared_ptr<ZPWAnnouncementService> service) {
        announcementService_ = std::move(service);
    }
    const std::optional<std::string>& announceID() const { return announceID_; }
    void setAnnounceID(std::optional<std::string> id) { announceID_ = std::move(id); }
    const std::shared_ptr<ZPWAnnouncementDetailModel>& announcementDetailModel() const {
        return announcementDetailModel_;
    }
    void setAnnouncementDetailModel(std::shared_ptr<ZPWAnnouncementDetailModel> model) {
        announcementDetailModel_ = std::move(model);
    }

private:
    std::shared_ptr<ZPWAnnouncementService> announcementService_;
    std::optional<std::string> announceID_;
    std::shared_ptr<ZPWAnnouncementDetailModel> announcementDetailModel_;
};
