#pragma once
// What a paged list's screen puts on its table and view: the pull-down header and the load-more footer, which ask
// the view model for page 1 and for the next page, and one loading overlay for as long as any list request counts
// (the pager's busy and idle handlers). The announcements and spread-statistics screens use both; the sign-up
// list, whose overlay also covers its verify requests, takes the header and footer only.

#include <functional>
#include <memory>

#include "common/ListPager.h"
#include "common/WeakCall.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/views/View.h"

// The one loading overlay of a list: shown once however many requests start, gone once none is left.
class ListOverlay {
public:
    void show(const std::shared_ptr<platform::ui::View>& inView);
    void hide(const std::shared_ptr<platform::ui::View>& inView);

private:
    bool shown_ = false;
};

// Puts the header and the footer on `table`; they reach `viewModel` (its refresh and loadMore) only while it lives.
// Returns the pager's controls with `busy` and `idle` as its activity handlers.
template <class ViewModel>
ListPaging::Controls addListGestures(platform::ui::TableView& table, const std::shared_ptr<ViewModel>& viewModel,
                                     std::function<void()> busy, std::function<void()> idle) {
    std::weak_ptr<ViewModel> weak = viewModel;
    auto header = platform::ui::RefreshHeader::withAction(weakCall(weak, &ViewModel::refresh));
    // None while a request is under way: that request's ending stops the footer.
    auto footer = platform::ui::LoadMoreFooter::withAction(weakCall(weak, &ViewModel::loadMore));
    table.setRefreshHeader(header);
    table.setLoadMoreFooter(footer);
    return {header, footer, std::move(busy), std::move(idle)};
}
