#pragma once
// View model of the announcements tab: the rows shown and their paging (its inputs: refresh, reload, load-more).
// Each list request carries the page it asked for (its ListPager request): a refresh replaces the rows with page
// 1, a reload replaces them with every page shown so far once all have come, a load-more appends its page, an
// answer made stale by a later refresh or reload is dropped. A refusal or an unusable answer keeps the rows.

#include <algorithm>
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
    using Pager = ListPager<std::shared_ptr<ZPWAnnouncementInfotModel>>;
    static constexpr const char* kPageSize = "10";

    ZPWAnnouncementViewModel();

    // The list's inputs. Each answer that changes the rows sends null on updatedContentSignal; a refusal (or an
    // answer that is not a usable object) keeps the rows and sends ServerMessage::refusal on errorSignal, a
    // transport failure its error. Stale answers change nothing and announce nothing.
    // Pull-down: page 1, which replaces the rows.
    void refresh();
    // Appearance: the pages shown so far again (page 1 before any), replacing the rows once all have come.
    void reload();
    // Load-more: the page after the last one that brought rows; nothing while a request is under way.
    void loadMore();
    // The screen's refresh controls and overlay handlers (see ListPaging::Controls).
    void attachListControls(ListPaging::Controls controls) { pager_.attach(std::move(controls)); }

    // The list parameters for `page`: token, pageSize "10", pageNumber.
    static platform::Value listParameters(std::int64_t page);

    const Pager& pager() const { return pager_; }
    // The page the list stands on: the last one that brought rows (1 before any).
    std::int64_t pageNO() const { return std::max(ListPaging::kFirstPage, pager_.loadedPage()); }
    const Rows& dataArray() const { return pager_.rows(); }

    const std::shared_ptr<ZPWAnnouncementService>& announcementService() const { return announcementService_; }
    void setAnnouncementService(std::shared_ptr<ZPWAnnouncementService> service) {
        announcementService_ = std::move(service);
    }
    const std::shared_ptr<ZPWAnnouncementModel>& announcementModel() const { return announcementModel_; }
    void setAnnouncementModel(std::shared_ptr<ZPWAnnouncementModel> model) { announcementModel_ = std::move(model); }

private:
    // Sends the list request for the page of `request`.
    void requestAnnounceData(const ListPaging::Request& request);

    std::shared_ptr<ZPWAnnouncementService> announcementService_;
    // Kept: a field of the view model's design; nothing writes or reads it.
    std::shared_ptr<ZPWAnnouncementModel> announcementModel_;
    Pager pager_;
};
