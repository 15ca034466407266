/*
 * Implements scrolling by moving the bounds origin through setContentOffset. Each change notifies,
 * in order, the subclass hook, the refresh header, the load-more footer and the delegate. A finger
 * pan (handlePan) and a burst of wheel input (scrollByWheel) both run as a drag: each sets
 * dragging_, records dragStartOffset_, increments dragCount_ and rubber-bands past the ends. On
 * release, each settles to the offset chosen by restingOffsetAfterDrag, and a timer reports the
 * end to the delegate. The allowed range comes from the content size, the content inset and
 * whatever room the header and footer take at that moment.
 */
#include "platform/ui/lists/ScrollView.h"

#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/lists/RefreshControl.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// A drag that fails when it goes mostly along an axis its scroll view cannot scroll, so that recognisers of
// other views (a swipe cell, the edge pop) can take such drags.
class ScrollPanGestureRecognizer : public PanGestureRecognizer {
public:
    // Weak, because the scroll view holds the recognizer through pan_.
    std::weak_ptr<ScrollView> scrollView;

    // Records where the first touch started, then fails at once when the view is gone or scrolling
    // is disabled.
    void touchesBegan(const TouchSet& touches, const Event& event) override {
        if (!touches.empty()) start_ = touches.front()->windowLocation();
        PanGestureRecognizer::touchesBegan(touches, event);
        auto sv = scrollView.lock();
        if (!sv || !sv->isScrollEnabled()) setState(GestureRecognizerState::Failed);
    }
    void touchesMoved(const TouchSet& touches, const Event& event) override {
        if (state() == GestureRecognizerState::Possible && !touches.empty()) {
            const Point d = touches.front()->windowLocation() - start_;
            // The direction is judged once the finger has moved hysteresis away while still
            // Possible. A move of (30, 5) is horizontal, so a view that scrolls only vertically
            // fails and leaves the drag to other recognizers.
            if (std::hypot(d.x, d.y) >= hysteresis) {
                auto sv = scrollView.lock();
                const bool horizontal = std::fabs(d.x) > std::fabs(d.y);
                if (!sv || (horizontal && !sv->canScrollHorizontally()) ||
                    (!horizontal && !sv->canScrollVertically())) {
                    setState(GestureRecognizerState::Failed);
                    return;
                }
            }
        }
        PanGestureRecognizer::touchesMoved(touches, event);
    }

private:
    Point start_;
};

// Halves the distance beyond an end: with min 0, a value of -40 gives -20 when bouncing and 0 when
// not.
double rubberBand(double value, double min, double max, bool bounces) {
    if (value < min) return bounces ? min + (value - min) / 2 : min;
    if (value > max) return bounces ? max + (value - max) / 2 : max;
    return value;
}

}  // namespace

ScrollView::ScrollView() : ScrollView(Rect()) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() {
    // Invalidation keeps the pending timers from firing once the view is destroyed.
    if (settleTimer_) settleTimer_->invalidate();
    if (wheelTimer_) wheelTimer_->invalidate();
}

std::shared_ptr<GestureRecognizer> ScrollView::panGestureRecognizer() {
    ensurePanAttached();
    return pan_;
}

// The recognizer is made once but attached only when the view is owned by a shared_ptr. Whichever
// of didMoveToSuperview, layoutSubviews or panGestureRecognizer comes first attaches it. The
// action captures a weak pointer, so the recognizer does not keep the view alive.
void ScrollView::ensurePanAttached() {
    if (!pan_) pan_ = std::make_shared<ScrollPanGestureRecognizer>();
    if (panAttached_) return;
    auto self = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    if (!self) return;
    panAttached_ = true;
    auto pan = std::static_pointer_cast<ScrollPanGestureRecognizer>(pan_);
    pan->scrollView = self;
    std::weak_ptr<ScrollView> weakSelf = self;
    pan->addAction([weakSelf](GestureRecognizer& r) {
        if (auto strong = weakSelf.lock()) strong->handlePan(r);
    });
    addGestureRecognizer(pan_);
}

void ScrollView::didMoveToSuperview() {
    ensurePanAttached();
    placeAccessories();
}

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The accessories move to the new content height before the subclass hook runs and before the
    // offset is clamped to the possibly smaller range.
    placeAccessories();
    contentSizeDidChange();
    setNeedsLayout();
    keepOffsetWithinContent();
}

void ScrollView::setContentOffset(Point offset) {
    // Non-finite offsets are ignored, and an unchanged offset sends no notifications.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    Rect b = bounds();
    if (b.origin == offset) return;
    b.origin = offset;
    setBounds(b);
    setNeedsLayout();
    notifyScroll();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    setContentOffset(offset);
    if (!animated) return;
    std::weak_ptr<ScrollView> weakSelf = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    // The offset jumps at once; the delegate's end-of-animation call comes kSettleDuration later,
    // or never if the view is gone by then.
    RunLoop::main().after(kSettleDuration, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void ScrollView::notifyScroll() {
    // Keeps the view alive while callbacks run, since any of them may drop the last reference.
    auto keepAlive = weak_from_this().lock();
    didScroll();
    if (header_) header_->scrollViewDidScroll(*this);
    if (footer_) footer_->scrollViewDidScroll(*this);
    if (auto d = delegate_.lock()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentInset(EdgeInsets inset) {
    contentInset_ = inset;
    setNeedsLayout();
    keepOffsetWithinContent();
}

void ScrollView::keepOffsetWithinContent() {
    // During a finger or wheel drag the offset may lie past an end on purpose, so it is not
    // snapped back.
    if (dragging_) return;
    const Point offset = contentOffset();
    const Point inside = clampedOffset(offset);
    if (!(inside == offset)) setContentOffset(inside);
}

// The accessories add room only while they take it: a refreshing header turns a top inset of 20
// into 74.
EdgeInsets ScrollView::adjustedContentInset() const {
    EdgeInsets inset = contentInset_;
    if (header_ && header_->takesRoomInScrollView()) inset.top += header_->heightInScrollView();
    if (footer_ && footer_->takesRoomInScrollView()) inset.bottom += footer_->heightInScrollView();
    return inset;
}

Point ScrollView::minContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    return {-inset.left, -inset.top};
}

Point ScrollView::maxContentOffset() const {
    const EdgeInsets inset = adjustedContentInset();
    const Point min = minContentOffset();
    const Rect b = bounds();
    // Content height 1000, bottom inset 44 and bounds height 600 give max y 444; content shorter
    // than the view gives min.y, so the range never inverts.
    return {std::max(min.x, contentSize_.width + inset.right - b.width()),
            std::max(min.y, contentSize_.height + inset.bottom - b.height())};
}

bool ScrollView::canScrollHorizontally() const {
    const EdgeInsets inset = adjustedContentInset();
    // alwaysBounceHorizontal_ lets the view drag even when the content fits.
    return alwaysBounceHorizontal_ || contentSize_.width + inset.left + inset.right > bounds().width();
}

bool ScrollView::canScrollVertically() const {
    const EdgeInsets inset = adjustedContentInset();
    return alwaysBounceVertical_ || contentSize_.height + inset.top + inset.bottom > bounds().height();
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    // Turning scrolling off cancels a drag the pan has already recognized.
    if (!enabled && pan_ && pan_->hasRecognized()) pan_->setState(GestureRecognizerState::Cancelled);
}

Point ScrollView::clampedOffset(Point offset) const {
    const Point min = minContentOffset(), max = maxContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// Scrolls by the least amount; when the rect is larger than the bounds, its min edge wins because
// it is checked second. Bounds at y 0 and height 600 with a rect at y 500 and height 200 give
// offset 100.
void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const Rect b = bounds();
    Point offset = b.origin;
    if (rect.maxX() > b.maxX()) offset.x = rect.maxX() - b.width();
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > b.maxY()) offset.y = rect.maxY() - b.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::handlePan(GestureRecognizer& recognizer) {
    // Began falls through so the finger's first movement is applied at once.
    auto keepAlive = weak_from_this().lock();
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    switch (recognizer.state()) {
    case GestureRecognizerState::Began: {
        // A new drag stops any settle or wheel scroll under way, so their timers cannot end it.
        if (settleTimer_) settleTimer_->invalidate();
        settleTimer_.reset();
        settling_.end();
        if (wheelTimer_) wheelTimer_->invalidate();
        wheelTimer_.reset();
        wheelScrolling_ = false;
        decelerating_ = false;
        dragging_ = true;
        dragStartOffset_ = contentOffset();
        // dragCount_ identifies this drag; the load-more footer compares it to start at most one
        // load per drag.
        ++dragCount_;
        if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(*this);
        [[fallthrough]];
    }
    case GestureRecognizerState::Changed: {
        if (!dragging_) return;
        // The offset follows the finger relative to the drag start: a start at y 100 and a finger
        // moved down 30 give y 70, before rubber-banding.
        const Point t = pan.translationInView(nullptr);
        const Point min = minContentOffset(), max = maxContentOffset();
        Point offset = contentOffset();
        if (canScrollHorizontally())
            offset.x = rubberBand(dragStartOffset_.x - t.x, min.x, max.x, bounces_);
        if (canScrollVertically()) offset.y = rubberBand(dragStartOffset_.y - t.y, min.y, max.y, bounces_);
        setContentOffset(offset);
        break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
        if (!dragging_) return;
        const Point velocity = pan.velocityInView(nullptr);
        // The header is told before the target is computed; if it begins refreshing, its room
        // raises the minimum, so the target stays at its full height instead of closing over it.
        if (header_) header_->scrollViewDidEndDragging(*this);
        const Point target = restingOffsetAfterDrag(velocity);
        const bool willDecelerate = !(target == contentOffset());
        // dragging_ is cleared before the delegate hears about the end and before settle runs.
        dragging_ = false;
        if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(*this, willDecelerate);
        if (willDecelerate) settle(target);
        break;
    }
    default:
        break;
    }
}

Point ScrollView::restingOffsetAfterDrag(Point velocity) const {
    // Without paging, the target is the current offset clamped into range: a release at y -30 with
    // min 0 settles to 0.
    Point target = clampedOffset(contentOffset());
    if (!pagingEnabled_) return target;
    const Rect b = bounds();
    auto page = [](double start, double offset, double size, double v, double count) {
        // Width 320 and content width 1000 give ceil(3.125) = 4 pages, so the index is clamped to
        // 0..3. Page 3 is offset 960, which the final clamp limits to the max offset of 680.
        if (size <= 0) return offset;
        double index = std::round(offset / size);
        const double startIndex = std::round(start / size);
        // Speeds of 300 or below leave the nearest page; a quicker flick moves one page from the
        // page the drag started on.
        if (v < -300) index = startIndex + 1;  // a quick drag to the left/up goes to the next page
        if (v > 300) index = startIndex - 1;
        index = std::clamp(index, 0.0, std::max(0.0, count - 1));
        return index * size;
    };
    if (canScrollHorizontally())
        target.x = page(dragStartOffset_.x, contentOffset().x, b.width(), velocity.x,
                        std::ceil(contentSize_.width / std::max(b.width(), 1.0)));
    if (canScrollVertically())
        target.y = page(dragStartOffset_.y, contentOffset().y, b.height(), velocity.y,
                        std::ceil(contentSize_.height / std::max(b.height(), 1.0)));
    return clampedOffset(target);
}

// Jumps straight to the target and marks the view decelerating; kSettleDuration later the timer
// reports the end, unless a new drag has already cleared decelerating_.
void ScrollView::settle(Point target) {
    decelerating_ = true;
    if (auto* marks = DisplayMarks::unlessEnding()) settling_ = marks->beginActivity();
    setContentOffset(target);
    std::weak_ptr<ScrollView> weakSelf = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    settleTimer_ = RunLoop::main().after(kSettleDuration, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->decelerating_) return;
        self->decelerating_ = false;
        self->settling_.end();
        self->settleTimer_.reset();
        if (auto d = self->delegate_.lock()) d->scrollViewDidEndDecelerating(*self);
    });
}

bool ScrollView::scrollByWheel(Point delta) {
    // Returns false when the delta would move nothing, and true once it is taken, including while
    // a finger drag owns the view.
    if (!scrollEnabled_ || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return false;
    const Point min = minContentOffset(), max = maxContentOffset();
    const Point offset = contentOffset();
    // Only axes this view scrolls, and not further into an end it already rests against when not bouncing.
    auto usable = [&](double d, bool can, double at, double lo, double hi) {
        if (d == 0 || !can) return 0.0;
        // Without bouncing, a delta pushing into an end the offset already rests against is
        // dropped.
        if (!bounces_ && ((d < 0 && at <= lo) || (d > 0 && at >= hi))) return 0.0;
        return d;
    };
    const Point step{usable(delta.x, canScrollHorizontally(), offset.x, min.x, max.x),
                     usable(delta.y, canScrollVertically(), offset.y, min.y, max.y)};
    if (step.x == 0 && step.y == 0) return false;
    auto keepAlive = weak_from_this().lock();
    // The first wheel event of a burst begins a drag, just as handlePan's Began does.
    if (!wheelScrolling_) {
        if (dragging_) return true;  // a finger drag is under way: it has the view
        if (settleTimer_) settleTimer_->invalidate();
        settleTimer_.reset();
        settling_.end();
        decelerating_ = false;
        wheelScrolling_ = true;
        dragging_ = true;
        dragStartOffset_ = offset;
        wheelPosition_ = offset;
        ++dragCount_;
        if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(*this);
        // The delegate may end the wheel scroll from scrollViewWillBeginDragging; this check
        // catches that.
        if (!wheelScrolling_) return true;  // the delegate ended it
    }
    // The wheel pushes at most a short way past an end: it rubber-bands there and comes back after the pause.
    constexpr double kMaxPush = 120;
    // wheelPosition_ adds up the raw deltas, limited to 120 past each end, and rubberBand halves
    // the excess. With a max of 500, a position of 620 shows as 560, at most 60 past the end.
    wheelPosition_.x = std::clamp(wheelPosition_.x + step.x, min.x - kMaxPush, max.x + kMaxPush);
    wheelPosition_.y = std::clamp(wheelPosition_.y + step.y, min.y - kMaxPush, max.y + kMaxPush);
    Point next = offset;
    if (step.x != 0) next.x = rubberBand(wheelPosition_.x, min.x, max.x, bounces_);
    if (step.y != 0) next.y = rubberBand(wheelPosition_.y, min.y, max.y, bounces_);
    setContentOffset(next);
    // Each event restarts the pause, so the burst ends kWheelPause after its last event.
    if (wheelTimer_) wheelTimer_->invalidate();
    std::weak_ptr<ScrollView> weakSelf = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    wheelTimer_ = RunLoop::main().after(kWheelPause, [weakSelf] {
        if (auto self = weakSelf.lock()) self->endWheelScroll();
    });
    return true;
}

// Ends the wheel drag as handlePan ends a finger drag, but with zero velocity, so paging picks the
// nearest page; the header hears nothing.
void ScrollView::endWheelScroll() {
    wheelTimer_.reset();
    if (!wheelScrolling_) return;
    auto keepAlive = weak_from_this().lock();
    wheelScrolling_ = false;
    dragging_ = false;
    const Point target = restingOffsetAfterDrag({0, 0});
    const bool willDecelerate = !(target == contentOffset());
    if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(*this, willDecelerate);
    if (willDecelerate) settle(target);
}

void ScrollView::setAccessory(std::shared_ptr<RefreshControl>& slot, std::shared_ptr<RefreshControl> accessory) {
    // Setting the same accessory again does nothing; otherwise the old one is removed from the
    // view before the new one is inserted.
    if (slot == accessory) return;
    if (slot) slot->removeFromSuperview();
    slot = std::move(accessory);
    // Index 0 keeps the accessory behind the content's other subviews.
    if (slot) insertSubview(slot, 0);
    placeAccessories();
}

void ScrollView::placeAccessories() {
    const double width = bounds().width();
    if (header_) {
        const double height = header_->heightInScrollView();
        // The header ends exactly at the content's top edge; the footer below starts exactly at
        // the content's bottom.
        header_->setFrame(Rect(0, -height, width, height));
    }
    if (footer_) footer_->setFrame(Rect(0, contentSize_.height, width, footer_->heightInScrollView()));
}

void ScrollView::layoutSubviews() {
    ensurePanAttached();
    placeAccessories();
    // The offset is re-clamped only when the size has changed since the last layout.
    if (bounds().size == laidOutSize_) return;
    laidOutSize_ = bounds().size;
    keepOffsetWithinContent();
}

}  // namespace platform::ui
