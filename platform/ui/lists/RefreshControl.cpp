/*
 * Implements the shared state label, the per-state titles and the refreshing action for refresh
 * controls. stateLabel creates the label lazily, sets its text from the current state and attaches
 * it as a subview. setStateValue and setTitleForState update its text only once it exists.
 */
#include "platform/ui/lists/RefreshControl.h"

#include "platform/ui/text/Font.h"

namespace platform::ui {

RefreshControl::RefreshControl(const Rect& frame, std::function<void()> refreshingAction,
                               std::map<int, std::string> titles)
    : View(frame), action_(std::move(refreshingAction)), titles_(std::move(titles)) {
    setAutoresizingMask(AutoresizingFlexibleWidth);
}

std::shared_ptr<Label> RefreshControl::stateLabel() {
    if (!label_) {
        label_ = std::make_shared<Label>();
        label_->setFont(Font::boldSystemFont(14));
        label_->setTextColor(Color::fromRGB255(90, 90, 90));
        label_->setTextAlignment(TextAlignment::Center);
        label_->setText(titleForState(state_));
    }
    // Re-adds the label whenever it is not this control's subview, but only once the control is
    // owned by a shared_ptr.
    if (label_->superview().get() != this && !weak_from_this().expired()) addSubview(label_);
    return label_;
}

void RefreshControl::didMoveToSuperview() { stateLabel(); }

void RefreshControl::layoutSubviews() { stateLabel()->setFrame(bounds()); }

void RefreshControl::setStateValue(int state) {
    state_ = state;
    if (label_) label_->setText(titleForState(state));
}

void RefreshControl::setTitleForState(std::string title, int state) {
    titles_[state] = std::move(title);
    // Shows the current state's title, which may differ from the state whose title just changed.
    if (label_) label_->setText(titleForState(state_));
}

std::string RefreshControl::titleForState(int state) const {
    auto it = titles_.find(state);
    // A state with no title shows empty text.
    return it == titles_.end() ? std::string() : it->second;
}

void RefreshControl::runRefreshingAction() {
    auto keepAlive = weak_from_this().lock();
    if (action_) {
        auto action = action_;
        action();
    }
}

}  // namespace platform::ui
