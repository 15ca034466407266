/*
 * Uncovers a row's swipe buttons by sliding its content sideways. Two clipped, hidden containers
 * sit behind the content, one per side, and hold the buttons. A sideways-only pan recogniser turns
 * finger travel into an offset. setOffset clamps the offset to the buttons' total width and lays
 * out at once, and layoutSubviews slides the content and places the containers from it. A tap on a
 * button reaches the delegate through buttonTapped. The touch overrides make a tap on an open row
 * close it without reaching the table.
 */
#include "platform/ui/lists/SwipeTableCell.h"

#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// A drag that fails unless it goes mostly sideways toward a side that has buttons (or closes an open row).
class SidewaysPanGestureRecognizer : public PanGestureRecognizer {
public:
    std::function<bool(double dx)> accepts;

protected:
    // Requires |dy| < |dx|, so an exact diagonal fails; `accepts` then gets the horizontal travel,
    // where a negative value means a drag to the left.
    bool shouldBegin(Point d) override { return std::fabs(d.y) < std::fabs(d.x) && (!accepts || accepts(d.x)); }
};

}  // namespace

SwipeTableCell::~SwipeTableCell() = default;

// sizeToFit sets the frame width, and that width is what buttonsWidth adds up into the distance
// the row can open.
std::shared_ptr<Button> SwipeTableCell::buttonWithTitle(const std::string& title, const Color& color, double padding) {
    auto button = std::make_shared<Button>(ButtonType::Custom);
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->setBackgroundColor(color);
    button->titleLabel()->setFont(Font::systemFont(15));
    button->setContentEdgeInsets(EdgeInsets{0, padding, 0, padding});
    button->sizeToFit();
    return button;
}

// Does nothing until a shared_ptr owns the cell, because the pan handler needs a weak reference.
// It runs again on every layout: the containers are reinserted at index 0, behind the content,
// whenever something has taken them out of this cell.
void SwipeTableCell::ensureSwipeParts() {
    auto self = std::static_pointer_cast<SwipeTableCell>(weak_from_this().lock());
    if (!self) return;
    if (!rightContainer_) {
        rightContainer_ = std::make_shared<View>();
        rightContainer_->setClipsToBounds(true);
        rightContainer_->setHidden(true);
        leftContainer_ = std::make_shared<View>();
        leftContainer_->setClipsToBounds(true);
        leftContainer_->setHidden(true);
    }
    if (rightContainer_->superview().get() != this) insertSubview(rightContainer_, 0);
    if (leftContainer_->superview().get() != this) insertSubview(leftContainer_, 0);
    if (!pan_) {
        auto pan = std::make_shared<SidewaysPanGestureRecognizer>();
        std::weak_ptr<SwipeTableCell> weakSelf = self;
        // An open row accepts any sideways drag so it can be closed. Otherwise the drag's sign
        // picks the side: a drag to the left (dx < 0) needs right buttons. With no delegate the
        // swipe is allowed.
        pan->accepts = [weakSelf](double dx) {
            auto cell = weakSelf.lock();
            if (!cell) return false;
            if (cell->isSwipeOpen()) return true;
            const SwipeDirection direction = dx < 0 ? SwipeDirection::RightToLeft : SwipeDirection::LeftToRight;
            const auto& buttons = dx < 0 ? cell->rightButtons_ : cell->leftButtons_;
            if (buttons.empty()) return false;
            auto d = cell->delegate_.lock();
            return !d || d->swipeTableCellCanSwipe(*cell, direction);
        };
        // Captures weakly, so the recogniser the cell holds does not keep the cell alive.
        pan->addAction([weakSelf](GestureRecognizer& r) {
            if (auto cell = weakSelf.lock()) cell->handlePan(r);
        });
        pan_ = pan;
        addGestureRecognizer(pan_);
    }
}

void SwipeTableCell::didMoveToSuperview() {
    TableViewCell::didMoveToSuperview();
    ensureSwipeParts();
}

void SwipeTableCell::setRightButtons(std::vector<std::shared_ptr<Button>> buttons) {
    // Old buttons leave their container, and null entries are dropped so every later loop can
    // dereference each button.
    for (auto& b : rightButtons_) b->removeFromSuperview();
    rightButtons_ = std::move(buttons);
    rightButtons_.erase(std::remove(rightButtons_.begin(), rightButtons_.end(), nullptr), rightButtons_.end());
    setNeedsLayout();
}

void SwipeTableCell::setLeftButtons(std::vector<std::shared_ptr<Button>> buttons) {
    for (auto& b : leftButtons_) b->removeFromSuperview();
    leftButtons_ = std::move(buttons);
    leftButtons_.erase(std::remove(leftButtons_.begin(), leftButtons_.end(), nullptr), leftButtons_.end());
    setNeedsLayout();
}

double SwipeTableCell::buttonsWidth(const std::vector<std::shared_ptr<Button>>& buttons) const {
    double w = 0;
    for (auto& b : buttons) w += b->frame().width();
    return w;
}

// Clamps to [-right width, left width]. With right buttons 150 wide and no left ones, -200 becomes
// -150 and +30 becomes 0. Laying out at once makes each pan step show immediately.
void SwipeTableCell::setOffset(double offset) {
    const double maxRight = buttonsWidth(rightButtons_), maxLeft = buttonsWidth(leftButtons_);
    offset_ = std::clamp(offset, -maxRight, maxLeft);
    if (!std::isfinite(offset_)) offset_ = 0;
    setNeedsLayout();
    layoutIfNeeded();
}

void SwipeTableCell::showSwipe(SwipeDirection direction, bool) {
    ensureSwipeParts();
    setOffset(direction == SwipeDirection::RightToLeft ? -buttonsWidth(rightButtons_) : buttonsWidth(leftButtons_));
}

void SwipeTableCell::hideSwipe(bool) { setOffset(0); }

// Closes the row for its next use; the layout happens on the next pass.
void SwipeTableCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    offset_ = 0;
    setNeedsLayout();
}

void SwipeTableCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    ensureSwipeParts();
    if (!rightContainer_) return;
    const Rect b = bounds();
    // The row's content (placed afresh by the cell's layout above) slides by the offset.
    for (auto& sub : {contentView(), accessoryView()}) {
        if (!sub) continue;
        const Point c = sub->center();
        sub->setCenter({c.x + offset_, c.y});
    }
    auto place = [&](const std::shared_ptr<View>& container, std::vector<std::shared_ptr<Button>>& buttons,
                     bool right, SwipeTransition transition) {
        const double width = buttonsWidth(buttons);
        // How far this side is uncovered; it is 0 while the row is open toward the other side.
        const double shown = right ? std::max(0.0, -offset_) : std::max(0.0, offset_);
        container->setHidden(shown <= 0 || buttons.empty());
        double x = right ? b.width() - width : 0;
        // Static keeps the container pinned to the cell's edge. The other transitions move its
        // inner edge with the row: with width 150, bounds 320 and 60 shown, a right container sits
        // at x 260.
        if (transition != SwipeTransition::Static) x = right ? b.width() - shown : shown - width;
        container->setFrame(Rect(x, 0, width, b.height()));
        double bx = 0;
        std::weak_ptr<SwipeTableCell> weakSelf = std::static_pointer_cast<SwipeTableCell>(weak_from_this().lock());
        for (auto& button : buttons) {
            // A button gets its tap target only when it first enters the container. The raw
            // pointer is what buttonTapped matches against.
            if (button->superview() != container) {
                container->addSubview(button);
                const Button* raw = button.get();
                button->addTarget(container, "swipeButtonTapped",
                                  [weakSelf, raw](Control&) {
                                      if (auto self = weakSelf.lock()) self->buttonTapped(raw);
                                  },
                                  ControlEventTouchUpInside);
            }
            button->setFrame(Rect(bx, 0, button->frame().width(), b.height()));
            bx += button->frame().width();
        }
    };
    place(rightContainer_, rightButtons_, true, rightTransition_);
    place(leftContainer_, leftButtons_, false, leftTransition_);
}

void SwipeTableCell::handlePan(GestureRecognizer& recognizer) {
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    switch (recognizer.state()) {
    case GestureRecognizerState::Began:
        // The start is taken only on Began. Changed then adds the total horizontal translation to
        // it, so a drag can begin on an already open row.
        panStartOffset_ = offset_;
        [[fallthrough]];
    case GestureRecognizerState::Changed:
        setOffset(panStartOffset_ + pan.translationInView(nullptr).x);
        break;
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
        // The row stays open when released past half its side's width. With right buttons 150
        // wide, an offset of -80 opens to -150 and -70 closes to 0.
        const double right = buttonsWidth(rightButtons_), left = buttonsWidth(leftButtons_);
        if (offset_ < 0 && -offset_ > right / 2)
            setOffset(-right);
        else if (offset_ > 0 && offset_ > left / 2)
            setOffset(left);
        else
            setOffset(0);
        break;
    }
    default:
        break;
    }
}

void SwipeTableCell::buttonTapped(const Button* button) {
    // Holds the cell in case the delegate call releases it.
    auto keepAlive = weak_from_this().lock();
    for (std::size_t i = 0; i < rightButtons_.size(); ++i)
        if (rightButtons_[i].get() == button) {
            auto d = delegate_.lock();
            if (!d || d->swipeTableCellTappedButtonAtIndex(*this, i, SwipeDirection::RightToLeft, false)) hideSwipe();
            return;
        }
    for (std::size_t i = 0; i < leftButtons_.size(); ++i)
        if (leftButtons_[i].get() == button) {
            auto d = delegate_.lock();
            if (!d || d->swipeTableCellTappedButtonAtIndex(*this, i, SwipeDirection::LeftToRight, false)) hideSwipe();
            return;
        }
}

void SwipeTableCell::tapButtonAtIndex(std::size_t index) {
    // At offset 0 the right buttons are used.
    const auto& buttons = offset_ > 0 ? leftButtons_ : rightButtons_;
    if (index < buttons.size()) buttonTapped(buttons[index].get());
}

// While the row is open a tap on it only closes it; the table does not select the row.
void SwipeTableCell::touchesBegan(const TouchSet& touches, const Event& event) {
    // The choice is made once per touch sequence: while the row is open, the whole sequence
    // bypasses the table cell's handling.
    closingTap_ = isSwipeOpen();
    if (!closingTap_) TableViewCell::touchesBegan(touches, event);
}

void SwipeTableCell::touchesMoved(const TouchSet& touches, const Event& event) {
    if (!closingTap_) TableViewCell::touchesMoved(touches, event);
}

void SwipeTableCell::touchesEnded(const TouchSet& touches, const Event& event) {
    if (closingTap_) {
        closingTap_ = false;
        hideSwipe(true);
        return;
    }
    TableViewCell::touchesEnded(touches, event);
}

void SwipeTableCell::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (closingTap_) {
        closingTap_ = false;
        return;
    }
    TableViewCell::touchesCancelled(touches, event);
}

}  // namespace platform::ui
