/*
 * Drives a pull-to-refresh header from the scroll view's callbacks. scrollViewDidScroll switches
 * between Idle and Pulling during a finger drag; scrollViewDidEndDragging turns Pulling into
 * Refreshing and runs the action; endRefreshing returns to Idle. Because takesRoomInScrollView is
 * true only while refreshing, entering or leaving Refreshing changes the scroll view's
 * minContentOffset. These methods then move to that minimum to bring the header into view or out
 * of it.
 */
#include "platform/ui/lists/RefreshHeader.h"

#include "platform/ui/lists/ScrollView.h"

namespace platform::ui {

// Starts just above the content; ScrollView::placeAccessories later resizes it to the scroll
// view's width.
RefreshHeader::RefreshHeader(std::function<void()> refreshingAction)
    : RefreshControl(Rect(0, -kHeight, 320, kHeight), std::move(refreshingAction),
                     {{static_cast<int>(State::Idle), "下拉可以刷新"},
                      {static_cast<int>(State::Pulling), "松开立即刷新"},
                      {static_cast<int>(State::Refreshing), "正在刷新..."}}) {}

std::shared_ptr<RefreshHeader> RefreshHeader::withAction(std::function<void()> refreshingAction) {
    return std::make_shared<RefreshHeader>(std::move(refreshingAction));
}

std::shared_ptr<ScrollView> RefreshHeader::scrollView() const {
    return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshHeader::setState(State state) {
    if (this->state() == state) return;
    setStateValue(static_cast<int>(state));
}

void RefreshHeader::beginRefreshing() {
    if (state() == State::Refreshing) return;
    auto keepAlive = weak_from_this().lock();
    // The state changes first so that minContentOffset already includes the header's height; with
    // a top inset of 0 the offset goes to y = -54.
    setState(State::Refreshing);
    if (auto sv = scrollView()) {
        sv->setContentOffset(Point{sv->contentOffset().x, sv->minContentOffset().y});
        sv->setNeedsLayout();
    }
    runRefreshingAction();
}

void RefreshHeader::endRefreshing() {
    if (state() != State::Refreshing) {
        setState(State::Idle);
        return;
    }
    setState(State::Idle);
    // While a finger still drags, the offset is left where the finger holds it.
    if (auto sv = scrollView(); sv && !sv->isDragging()) {
        const Point min = sv->minContentOffset();
        // The offset moves only if it still shows the header's old room above the new minimum.
        if (sv->contentOffset().y < min.y) sv->setContentOffset(Point{sv->contentOffset().x, min.y});
    }
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scrollView) {
    // Only a finger pulls to refresh; a wheel scroll past the top only bounces.
    if (state() == State::Refreshing || !scrollView.isDragging() || scrollView.isWheelScrolling() || isHidden()) return;
    // With a top inset of 20, the header counts as pulled once the offset reaches -74 or less;
    // moving back above that returns it to Idle.
    const double pulledTo = -scrollView.contentInset().top - kHeight;
    if (scrollView.contentOffset().y <= pulledTo)
        setState(State::Pulling);
    else
        setState(State::Idle);
}

void RefreshHeader::scrollViewDidEndDragging(ScrollView&) {
    if (state() == State::Pulling && !isHidden()) {
        // The scroll view settles after this with the header's room taken into account.
        setState(State::Refreshing);
        runRefreshingAction();
    }
}

// The scroll view's typed accessors (see ScrollView.h).
void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) { setAccessory(header_, std::move(header)); }

std::shared_ptr<RefreshHeader> ScrollView::refreshHeader() const {
    return std::static_pointer_cast<RefreshHeader>(header_);
}

}  // namespace platform::ui
