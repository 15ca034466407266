#include "common/ListPager.h"

#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <algorithm>

void ListPager::attachRefreshControls(std::weak_ptr<platform::ui::RefreshHeader> header,
                                      std::weak_ptr<platform::ui::LoadMoreFooter> footer) {
    header_ = std::move(header);
    footer_ = std::move(footer);
}

ListPager::Request ListPager::refresh() {
    live_.clear();
    return start(kFirstPage);
}

std::optional<ListPager::Request> ListPager::loadMore() {
    if (!live_.empty()) return std::nullopt;
    return start(nextPage());
}

ListPager::Outcome ListPager::receivePage(const Request& request, std::size_t rowCount) {
    if (!finish(request)) {
        endIfIdle();
        return Outcome::Dropped;
    }
    Outcome outcome = Outcome::Append;
    if (request.page <= kFirstPage) {
        outcome = Outcome::Replace;
        loadedPage_ = rowCount > 0 ? kFirstPage : 0;
    } else if (rowCount > 0) {
        loadedPage_ = std::max(loadedPage_, request.page);
    }
    endIfIdle();
    return outcome;
}

bool ListPager::receiveFailure(const Request& request) {
    const bool live = finish(request);
    endIfIdle();
    return live;
}

bool ListPager::isLive(const Request& request) const {
    return std::find(live_.begin(), live_.end(), request) != live_.end();
}

ListPager::Request ListPager::start(std::int64_t page) {
    Request request{nextTicket_++, page};
    live_.push_back(request);
    return request;
}

bool ListPager::finish(const Request& request) {
    const auto it = std::find(live_.begin(), live_.end(), request);
    if (it == live_.end()) return false;
    live_.erase(it);
    return true;
}

void ListPager::endIfIdle() {
    if (!live_.empty()) return;
    if (auto header = header_.lock(); header && header->isRefreshing()) header->endRefreshing();
    if (auto footer = footer_.lock(); footer && footer->isRefreshing()) footer->endRefreshing();
    if (idleHandler_) idleHandler_();
}
