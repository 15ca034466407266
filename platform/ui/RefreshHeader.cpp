#include "platform/ui/RefreshHeader.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/text/Font.h"

namespace platform::ui {

RefreshHeader::RefreshHeader(std::function<void()> refreshingAction)
    : View(Rect(0, -kHeight, 320, kHeight)), action_(std::move(refreshingAction)) {
    setAutoresizingMask(AutoresizingFlexibleWidth);
    titles_[State::Idle] = "下拉可以刷新";
    titles_[State::Pulling] = "松开立即刷新";
    titles_[State::Refreshing] = "正在刷新...";
}

std::shared_ptr<RefreshHeader> RefreshHeader::withAction(std::function<void()> refreshingAction) {
    return std::make_shared<RefreshHeader>(std::move(refreshingAction));
}

std::shared_ptr<Label> RefreshHeader::stateLabel() {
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

void RefreshHeader::didMoveToSuperview() { stateLabel(); }

void RefreshHeader::layoutSubviews() { stateLabel()->setFrame(bounds()); }

void RefreshHeader::setTitle(std::string title, State state) {
    titles_[state] = std::move(title);
    if (label_) label_->setText(this->title(state_));
}

std::string RefreshHeader::title(State state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

std::shared_ptr<ScrollView> RefreshHeader::scrollView() const {
    return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshHeader::setState(State state) {
    if (state_ == state) return;
    state_ = state;
    if (label_) label_->setText(title(state));
}

void RefreshHeader::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    auto keepAlive = weak_from_this().lock();
    setState(State::Refreshing);
    if (auto sv = scrollView()) {
        sv->setContentOffset(Point{sv->contentOffset().x, sv->minContentOffset().y});
        sv->setNeedsLayout();
    }
    if (action_) {
        auto action = action_;
        action();
    }
}

void RefreshHeader::endRefreshing() {
    if (state_ != State::Refreshing) {
        setState(State::Idle);
        return;
    }
    setState(State::Idle);
    if (auto sv = scrollView(); sv && !sv->isDragging()) {
        const Point min = sv->minContentOffset();
        if (sv->contentOffset().y < min.y) sv->setContentOffset(Point{sv->contentOffset().x, min.y});
    }
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scrollView) {
    if (state_ == State::Refreshing || !scrollView.isDragging() || isHidden()) return;
    const double pulledTo = -scrollView.contentInset().top - kHeight;
    if (scrollView.contentOffset().y <= pulledTo)
        setState(State::Pulling);
    else
        setState(State::Idle);
}

void RefreshHeader::scrollViewDidEndDragging(ScrollView&) {
    if (state_ == State::Pulling && !isHidden()) {
        // The scroll view settles after this with the header's room taken into account.
        auto keepAlive = weak_from_this().lock();
        setState(State::Refreshing);
        if (action_) {
            auto action = action_;
            action();
        }
    }
}

}  // namespace platform::ui
