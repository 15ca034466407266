#include "platform/ui/lists/LoadMoreFooter.h"

#include "platform/ui/lists/ScrollView.h"

namespace platform::ui {

LoadMoreFooter::LoadMoreFooter(std::function<void()> refreshingAction)
    : RefreshControl(Rect(0, 0, 320, kHeight), std::move(refreshingAction),
                     {{static_cast<int>(State::Idle), "上拉加载更多"},
                      {static_cast<int>(State::Refreshing), "正在加载..."},
                      {static_cast<int>(State::NoMoreData), "已经全部加载完毕"}}) {}

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::withAction(std::function<void()> refreshingAction) {
    return std::make_shared<LoadMoreFooter>(std::move(refreshingAction));
}

void LoadMoreFooter::didMoveToSuperview() {
    RefreshControl::didMoveToSuperview();
    haveLastOffset_ = false;
}

void LoadMoreFooter::beginRefreshing() {
    if (state() != State::Idle) return;
    setState(State::Refreshing);
    runRefreshingAction();
}

void LoadMoreFooter::endRefreshing() {
    if (state() == State::Refreshing) setState(State::Idle);
}

void LoadMoreFooter::endRefreshingWithNoMoreData() { setState(State::NoMoreData); }

void LoadMoreFooter::resetNoMoreData() {
    if (state() == State::NoMoreData) setState(State::Idle);
}

void LoadMoreFooter::scrollViewDidScroll(ScrollView& scrollView) {
    const double offsetY = scrollView.contentOffset().y;
    const double last = haveLastOffset_ ? lastOffsetY_ : scrollView.dragStartOffset_.y;
    const bool movedUp = offsetY > last;
    lastOffsetY_ = offsetY;
    haveLastOffset_ = true;
    // Only a user drag that carries the content up past its resting end (the footer fully in view) loads.
    if (state() != State::Idle || isHidden() || !scrollView.isDragging() || !movedUp) return;
    if (offsetY < scrollView.maxContentOffset().y) return;
    // A load that ended while the same drag still pulls past the end does not start another.
    if (scrollView.dragCount_ == loadedInDrag_) return;
    loadedInDrag_ = scrollView.dragCount_;
    beginRefreshing();
}

// The scroll view's typed accessors (see ScrollView.h).
void ScrollView::setLoadMoreFooter(std::shared_ptr<LoadMoreFooter> footer) { setAccessory(footer_, std::move(footer)); }

std::shared_ptr<LoadMoreFooter> ScrollView::loadMoreFooter() const {
    return std::static_pointer_cast<LoadMoreFooter>(footer_);
}

}  // namespace platform::ui

