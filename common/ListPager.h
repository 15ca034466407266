#pragma once
// Paging state of a list screen that loads pages of rows: which page each request asked for, which answers still
// count, whether an answer replaces the rows or appends to them, and the end of both refresh controls.
//
// Rules it keeps:
// - A refresh asks for page 1 and invalidates every list request still under way: their answers are dropped, so
//   no page is appended twice or taken for page 1.
// - A load-more asks for the page after the last one that arrived with rows. The counter moves on only when an
//   answer brings rows: a failed, refused or empty load-more leaves it, so the next load-more asks again.
// - One load-more at a time, and none while a refresh is under way (the refresh's page 1 comes first).
// - Every ending (rows, empty page, refusal, failure, dropped answer) ends the pull-down and load-more controls
//   and runs the idle handler once no live request remains, so no spinner or overlay outlives its requests.
//
// Use (a view model owns the pager; its screen attaches the controls and the idle handler):
//
//   // screen, when its table is built:
//   pager.attachRefreshControls(header, footer);
//   pager.setIdleHandler([weak] { if (auto self = weak.lock()) ZPWLoading::hideHUDAnimated(true, self->view()); });
//   // pull-down or appearance:         auto request = pager.refresh();
//   // load-more:                       auto request = pager.loadMore(); if (!request) return;
//   // send the request for request.page, keep `request` with it; on its answer:
//   if (!pager.receiveRows(request, dataArray, rows)) return;  // replaced on page 1, appended later, or dropped
//                                                               // when a refresh made the request stale
//   // on a refusal or a transport failure:  if (pager.receiveFailure(request)) { show the failure; keep rows }

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {
class RefreshHeader;
class LoadMoreFooter;
}  // namespace platform::ui

class ListPager {
public:
    static constexpr std::int64_t kFirstPage = 1;

    // One list request: the page it asks for and the ticket its answer is matched by.
    struct Request {
        std::uint64_t ticket = 0;
        std::int64_t page = kFirstPage;
        bool operator==(const Request&) const = default;
    };

    // What an arriving page does to the rows shown.
    enum class Outcome { Replace, Append, Dropped };

    ListPager() = default;

    // The controls to end; held weakly (the screen's table owns them).
    void attachRefreshControls(std::weak_ptr<platform::ui::RefreshHeader> header,
                               std::weak_ptr<platform::ui::LoadMoreFooter> footer);
    // Runs after the controls are ended whenever an ending leaves no live request.
    void setIdleHandler(std::function<void()> handler) { idleHandler_ = std::move(handler); }

    // Starts a refresh of page 1; every request under way becomes stale.
    Request refresh();
    // Starts a load-more of the page after the last loaded one; none while any request is live (the live one's
    // ending will end the controls).
    std::optional<Request> loadMore();

    // A page answer with `rowCount` rows. Replace for page 1, Append for later pages, Dropped for a stale request.
    Outcome receivePage(const Request& request, std::size_t rowCount);
    // A page answer into `shown`: replaced by `page` for page 1, `page` appended for later pages. False when the
    // answer was dropped (stale), and `shown` is left as it is.
    template <class Row>
    bool receiveRows(const Request& request, std::vector<Row>& shown, std::vector<Row> page) {
        switch (receivePage(request, page.size())) {
        case Outcome::Replace:
            shown = std::move(page);
            return true;
        case Outcome::Append:
            shown.insert(shown.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
            return true;
        case Outcome::Dropped:
            break;
        }
        return false;
    }
    // A refusal or a transport failure. False when the request was stale (its failure is not to be shown).
    bool receiveFailure(const Request& request);

    // The last page that arrived with rows since the last page 1 (0: none).
    std::int64_t loadedPage() const { return loadedPage_; }
    // The page a load-more asks for now.
    std::int64_t nextPage() const { return loadedPage_ + 1; }
    // Whether a request that still counts is under way.
    bool isLoading() const { return !live_.empty(); }
    bool isLive(const Request& request) const;

private:
    Request start(std::int64_t page);
    // Takes the request out of the live list; false when it was not there (stale or already answered).
    bool finish(const Request& request);
    void endIfIdle();

    std::int64_t loadedPage_ = 0;
    std::uint64_t nextTicket_ = 1;
    std::vector<Request> live_;
    std::weak_ptr<platform::ui::RefreshHeader> header_;
    std::weak_ptr<platform::ui::LoadMoreFooter> footer_;
    std::function<void()> idleHandler_;
};
