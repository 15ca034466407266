#include "platform/ui/LoadMoreFooter.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/text/Font.h"

namespace platform::ui {

LoadMoreFooter::LoadMoreFooter(std::function<void()> refreshingAction)
    : View(Rect(0, 0, 320, kHeight)), action_(std::move(refreshingAction)) {
    setAutoresizingMask(AutoresizingFlexibleWidth);
    titles_[State::Idle] = "上拉加载更多";
    titles_[State::Refreshing] = "正在加载...";
    titles_[State::NoMoreData] = "已经全部加载完毕";
}

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::withAction(std::function<void()> refreshingAction) {
    return std::make_shared<LoadMoreFooter>(std::move(refreshingAction));
}

std::shared_ptr<Label> LoadMoreFooter::stateLabel() {
    if (!label_) {
        label_ = std::make_shared<Label>();
        label_->setFont(Font::boldSystemFont(14));
        label_->setTextColor(Color::fromRGB255(90, 90, 90));
        label_->setTextAlignment(TextAlignment::Center);
        label_->setText(title(state_));
    }
    if (label_->superview().get() != this && !weak_from_this().expired()) addSubview(label_);
    return label_;
}

void LoadMoreFooter::didMoveToSuperview() {
    stateLabel();
    haveLastOffset_ = false;
}

void LoadMoreFooter::layoutSubviews() { stateLabel()->setFrame(bounds()); }

void LoadMoreFooter::setTitle(std::string title, State state) {
    titles_[state] = std::move(title);
    if (label_) label_->setText(this->title(state_));
}

std::string LoadMoreFooter::title(State state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

void LoadMoreFooter::setState(State state) {
    state_ = state;
    if (label_) label_->setText(title(state));
}

void LoadMoreFooter::beginRefreshing() {
    if (state_ != State::Idle) return;
    auto keepAlive = weak_from_this().lock();
    setState(State::Refreshing);
    if (action_) {
        auto action = action_;
        action();
    }
}

void LoadMoreFooter::endRefreshing() {
    if (state_ == State::Refreshing) setState(State::Idle);
}

void LoadMoreFooter::endRefreshingWithNoMoreData() { setState(State::NoMoreData); }

void LoadMoreFooter::resetNoMoreData() {
    if (state_ == State::NoMoreData) setState(State::Idle);
}

void LoadMoreFooter::scrollViewDidScroll(ScrollView& scrollView) {
    const double offsetY = scrollView.contentOffset().y;
    const double last = haveLastOffset_ ? lastOffsetY_ : scrollView.dragStartOffset_.y;
    const bool movedUp = offsetY > last;
    lastOffsetY_ = offsetY;
    haveLastOffset_ = true;
    // Only a user drag that carries the content up past its resting end (the footer fully in view) loads.
    if (state_ != State::Idle || isHidden() || !scrollView.isDragging() || !movedUp) return;
    if (offsetY < scrollView.maxContentOffset().y) return;
    beginRefreshing();
}

}  // namespace platform::ui
