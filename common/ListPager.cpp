#include "common/ListPager.h"

#include "common/ServerMessage.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"

#include <algorithm>

ListPaging::Request ListPaging::refresh() { return startBatch(kFirstPage, Change::Refreshed).front(); }

std::vector<ListPaging::Request> ListPaging::reload() {
    return startBatch(std::max(kFirstPage, loadedPage_), Change::Reloaded);
}

std::optional<ListPaging::Request> ListPaging::loadMore() {
    if (!live_.empty()) return std::nullopt;
    const Request request = start(nextPage());
    if (controls_.busy) controls_.busy();
    return request;
}

std::vector<ListPaging::Request> ListPaging::startBatch(std::int64_t pages, Change change) {
    const bool idle = live_.empty();
    live_.clear();
    batch_.clear();
    batchChange_ = change;
    std::vector<Request> requests;
    for (std::int64_t page = kFirstPage; page <= pages; ++page) {
        requests.push_back(start(page));
        batch_.push_back({requests.back(), std::nullopt});
    }
    if (idle && controls_.busy) controls_.busy();
    return requests;
}

ListPaging::Outcome ListPaging::receivePage(const Request& request, std::size_t rowCount) {
    if (!finish(request)) {
        endIfIdle();
        return Outcome::Dropped;
    }
    const auto member = std::find_if(batch_.begin(), batch_.end(),
                                     [&](const BatchPage& page) { return page.request == request; });
    if (member == batch_.end()) {
        if (rowCount > 0) loadedPage_ = std::max(loadedPage_, request.page);
        lastChange_ = Change::Appended;
        endIfIdle();
        return Outcome::Append;
    }
    member->rowCount = rowCount;
    if (std::any_of(batch_.begin(), batch_.end(), [](const BatchPage& page) { return !page.rowCount; }))
        return Outcome::Held;
    // The counter stands on the last page that brought rows.
    loadedPage_ = 0;
    for (const auto& page : batch_)
        if (*page.rowCount > 0) loadedPage_ = page.request.page;
    replacedPages_ = batch_.size();
    lastChange_ = batchChange_;
    batch_.clear();
    endIfIdle();
    return Outcome::Replace;
}

bool ListPaging::receiveFailure(const Request& request) {
    const bool live = finish(request);
    if (live) {
        const auto member = std::find_if(batch_.begin(), batch_.end(),
                                         [&](const BatchPage& page) { return page.request == request; });
        if (member != batch_.end()) {
            // The batch fails as one: its other pages no longer count.
            for (const auto& page : batch_) finish(page.request);
            batch_.clear();
        }
    }
    endIfIdle();
    return live;
}

std::optional<ListFailure> ListPaging::receiveRefusal(const Request& request,
                                                      const platform::mapping::Text& message) {
    if (!receiveFailure(request)) return std::nullopt;
    return ListFailure{true, ServerMessage::refusal(message)};
}

std::optional<ListFailure> ListPaging::receiveError(const Request& request, const platform::Error& error) {
    if (!receiveFailure(request)) return std::nullopt;
    return ListFailure{false, error};
}

bool ListPaging::isLive(const Request& request) const {
    return std::find(live_.begin(), live_.end(), request) != live_.end();
}

ListPaging::Request ListPaging::start(std::int64_t page) {
    Request request{nextTicket_++, page};
    live_.push_back(request);
    return request;
}

bool ListPaging::finish(const Request& request) {
    const auto it = std::find(live_.begin(), live_.end(), request);
    if (it == live_.end()) return false;
    live_.erase(it);
    return true;
}

void ListPaging::endIfIdle() {
    if (!live_.empty()) return;
    if (auto header = controls_.header.lock(); header && header->isRefreshing()) header->endRefreshing();
    if (auto footer = controls_.footer.lock(); footer && footer->isRefreshing()) footer->endRefreshing();
    if (controls_.idle) controls_.idle();
}
