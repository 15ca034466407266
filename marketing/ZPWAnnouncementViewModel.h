#pragma once
// View model of the announcements tab: the rows shown and their paging. Each list request carries the page it
// asked for (its ListPager request): a refresh replaces the rows with page 1, a load-more appends its page, an
// answer made stale by a later refresh is dropped. A refusal or an unusable answer keeps the rows and leaves the
// text to show in failureMessage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/BaseViewModel.h"
#include "common/ListPager.h"
#include "marketing/ZPWAnnouncementInfotModel.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "marketing/ZPWAnnouncementService.h"

class ZPWAnnouncementViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWAnnouncementViewModel, BaseViewModel)

public:
    using Rows = std::vector<std::shared_ptr<ZPWAnnouncementInfotModel>>;
    static constexpr const char* kPageSize = "10";

    ZPWAnnouncementViewModel();

    // Sends the list request with the caller's parameters for `request` (from pager().refresh() or loadMore()).
    // Rows: replaced (page 1) or appended, then null on updatedContentSignal. A refusal (code other than 100000,
    // or an answer that is not a usable object): failureMessage set, rows kept, null on updatedContentSignal. A
    // transport failure: the error on errorSignal. Answers to stale requests change nothing and announce nothing.
    void requestAnnounceData(const platform::Value& params, const ListPager::Request& request);

    // The list parameters for `page`: token, pageSize "10", pageNumber.
    static platform::Value listParameters(std::int64_t page);

    ListPager& pager() { return pager_; }
    const ListPager& pager() const { return pager_; }
    // The page of the last request sent (1 before any).
    std::int64_t pageNO() const { return pageNO_; }
    const Rows& dataArray() const { return dataArray_; }
    // The tip for the last answer when it was a refusal; none after an answer with rows or an empty page.
    const std::optional<std::string>& failureMessage() const { return failureMessage_; }

    const std::shared_ptr<ZPWAnnouncementService>& announcementService() const { return announcementService_; }
    void setAnnouncementService(std::shared_ptr<ZPWAnnouncementService> service) {
        announcementService_ = std::move(service);
    }
    const std::shared_ptr<ZPWAnnouncementModel>& announcementModel() const { return announcementModel_; }
    void setAnnouncementModel(std::shared_ptr<ZPWAnnouncementModel> model) { announcementModel_ = std::move(model); }

private:
    void answerArrived(const ListPager::Request& request, const platform::Value& value);
    void requestFailed(const ListPager::Request& request, const platform::Error& error);

    std::shared_ptr<ZPWAnnouncementService> announcementService_;
    std::shared_ptr<ZPWAnnouncementModel> announcementModel_;  // kept for the list answer's type; unused
    std::int64_t pageNO_ = ListPager::kFirstPage;
    Rows dataArray_;
    std::optional<std::string> failureMessage_;
    ListPager pager_;
};
