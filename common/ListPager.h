#pragma once
// Paging of a list screen's rows, owned by its view model: which page each request asked for, which answers still
// count, how an arriving page changes the rows, and the start and end of the list's activity.
//
// Rules it keeps:
// - A refresh (pull-down) asks for page 1. A reload (the screen coming back into view, a verify) asks again for
//   every page loaded so far (page 1 when none) as one batch: the pages are held until the last has come, then
//   replace the rows together. So the rows the merchant was reading stay on screen meanwhile and come back fresh
//   at the same place, none twice and none missing between. Either makes every list request still under way
//   stale: its answer is dropped, so no page is appended twice or taken for page 1.
// - A load-more asks for the page after the last one that arrived with rows. The counter moves on only when an
//   answer brings rows: a failed, refused or empty load-more leaves it, so the next load-more asks again.
// - One load-more at a time, and none while a refresh or reload is under way (page 1 comes first).
// - A failure of one page of a batch fails the batch once: the rows stay, the other pages' answers are dropped.
// - A request that starts with none under way runs the busy handler before it is sent; every ending (rows, empty
//   page, refusal, failure, dropped answer) that leaves none under way ends the pull-down and load-more controls
//   and then runs the idle handler, so no spinner or overlay outlives its requests.
//
// Use (a view model owns a ListPager<Row> and sends a request per page it hands out; its screen attaches its
// controls and handlers through the view model):
//
//   for (const auto& request : pager.reload()) send(request);        // or pager.refresh(), pager.loadMore()
//   // on the answer of `request`:
//   if (pager.receiveRows(request, rows)) announce();   // replaced, appended, or nothing yet (stale, or a batch
//                                                       // still waiting for its other pages)
//   // on a refusal or a transport failure:  if (pager.receiveFailure(request)) { show the failure; rows stay }
//
// A view model that gets typed page answers (common/Answer.h) hands each to receive() below, which does the above
// and tells it once what to announce; BaseViewModel::subscribePage wires a request to it.

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "common/Answer.h"
#include "platform/foundation/Error.h"
#include "platform/mapping/PropertyTypes.h"

namespace platform::ui {
class RefreshHeader;
class LoadMoreFooter;
}  // namespace platform::ui

// How a list request that still counted ended without rows (a stale one ends silently).
struct ListFailure {
    // True when the server refused or the answer was unusable: `error` is ServerMessage::refusal of the server's
    // message (none for an unusable answer). False when the transport failed: `error` is the transport error.
    bool refused = false;
    platform::Error error;
};

// The bookkeeping of requests and pages, whatever the rows are.
class ListPaging {
public:
    static constexpr std::int64_t kFirstPage = 1;

    // One list request: the page it asks for and the ticket its answer is matched by.
    struct Request {
        std::uint64_t ticket = 0;
        std::int64_t page = kFirstPage;
        bool operator==(const Request&) const = default;
    };

    // What an arriving page does to the rows: Replace (the last page of a refresh or reload arrived), Append (a
    // load-more), Held (a page of a batch whose other pages are still to come), Dropped (stale).
    enum class Outcome { Replace, Append, Held, Dropped };

    // How the rows last changed: a refresh shows page 1 from the top, a reload keeps the place, a load-more
    // appends below it.
    enum class Change { None, Refreshed, Reloaded, Appended };

    // What a screen attaches: its controls (held weakly; the table owns them) and its activity handlers.
    struct Controls {
        std::weak_ptr<platform::ui::RefreshHeader> header;
        std::weak_ptr<platform::ui::LoadMoreFooter> footer;
        std::function<void()> busy;  // a request starts with none under way, before it is sent
        std::function<void()> idle;  // the requests under way have all ended, after the controls were ended
    };

    ListPaging() = default;

    void attach(Controls controls) { controls_ = std::move(controls); }

    // Starts a refresh of page 1; every request under way becomes stale.
    Request refresh();
    // Starts a reload of the pages loaded so far (page 1 when none), in page order; every request under way
    // becomes stale.
    std::vector<Request> reload();
    // Starts a load-more of the page after the last loaded one; none while any request is live (the live one's
    // ending will end the controls).
    std::optional<Request> loadMore();

    // A page answer with `rowCount` rows.
    Outcome receivePage(const Request& request, std::size_t rowCount);
    // A refusal or a transport failure. False when the request was stale (its failure is not to be shown).
    bool receiveFailure(const Request& request);
    // The same, with the failure to show once: a refusal with the server's message (none for an unusable
    // answer), or the transport error. None when the request was stale.
    std::optional<ListFailure> receiveRefusal(const Request& request, const platform::mapping::Text& message);
    std::optional<ListFailure> receiveError(const Request& request, const platform::Error& error);

    // The last page that arrived with rows since the last page 1 (0: none).
    std::int64_t loadedPage() const { return loadedPage_; }
    // The page a load-more asks for now.
    std::int64_t nextPage() const { return loadedPage_ + 1; }
    // How many pages the last completed refresh or reload brought (they replaced the rows).
    std::size_t replacedPages() const { return replacedPages_; }
    Change lastChange() const { return lastChange_; }
    // Whether a request that still counts is under way.
    bool isLoading() const { return !live_.empty(); }
    bool isLive(const Request& request) const;

private:
    struct BatchPage {
        Request request;
        std::optional<std::size_t> rowCount;  // none until its answer came
    };

    std::vector<Request> startBatch(std::int64_t pages, Change change);
    Request start(std::int64_t page);
    // Takes the request out of the live list; false when it was not there (stale or already answered).
    bool finish(const Request& request);
    void endIfIdle();

    std::int64_t loadedPage_ = 0;
    std::uint64_t nextTicket_ = 1;
    std::vector<Request> live_;
    // The refresh or reload under way, and the change it makes once complete.
    std::vector<BatchPage> batch_;
    Change batchChange_ = Change::None;
    std::size_t replacedPages_ = 0;
    Change lastChange_ = Change::None;
    Controls controls_;
};

// The paging with the rows it pages.
template <class Row>
class ListPager : public ListPaging {
public:
    using Rows = std::vector<Row>;

    const Rows& rows() const { return rows_; }

    // A page answer: page 1 of a refresh replaces the rows; the pages of a reload replace them together when the
    // last has come; a load-more's page is appended. True when the rows changed; false when the answer was stale
    // or its batch still waits for other pages (the rows are left as they are).
    bool receiveRows(const Request& request, Rows page) {
        const Outcome outcome = receivePage(request, page.size());
        switch (outcome) {
        case Outcome::Append:
            rows_.insert(rows_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
            return true;
        case Outcome::Held:
        case Outcome::Replace: {
            const auto slot = static_cast<std::size_t>(request.page - kFirstPage);
            if (held_.size() <= slot) held_.resize(slot + 1);
            held_[slot] = std::move(page);
            if (outcome == Outcome::Held) return false;
            // Every page of the batch wrote its slot before it completed; slots past it are an older batch's.
            rows_.clear();
            for (std::size_t i = 0; i < replacedPages() && i < held_.size(); ++i)
                rows_.insert(rows_.end(), std::make_move_iterator(held_[i].begin()),
                             std::make_move_iterator(held_[i].end()));
            held_.clear();
            return true;
        }
        case Outcome::Dropped:
            break;
        }
        return false;
    }

    // One typed page answer for `request`: its rows go to receiveRows and `onRows()` runs when they changed; a
    // refusal or an unusable answer ends the request and `onFailure(const ListFailure&)` runs when it still
    // counted. A stale answer runs neither.
    template <class OnRows, class OnFailure>
    void receive(const Request& request, const Answer<Rows>& answer, OnRows&& onRows, OnFailure&& onFailure) {
        if (const Rows* page = answer.value()) {
            if (receiveRows(request, *page)) onRows();
            return;
        }
        if (auto failure = receiveRefusal(request, answer.refusalMessage())) onFailure(*failure);
    }

    // Takes out the rows that `gone` picks (a row the server deleted), keeping the others in their order; true
    // when one went. The pages count as loaded as they were: the next reload brings them again.
    template <class Predicate>
    bool removeRowsIf(Predicate gone) {
        return std::erase_if(rows_, gone) > 0;
    }

private:
    Rows rows_;
    std::vector<Rows> held_;  // the pages of the batch under way, by page
};
