/*
 * Shows one dot per page, centred, with the current page's dot in its own colour, and turns a
 * released touch inside the bounds into a one-page step back or forward. The page count and
 * current page are kept clamped so that 0 <= current <= max(0, count - 1).
 */
#include "platform/ui/controls/PageControl.h"

#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Path.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double kDot = 7;
constexpr double kGap = 9;
}  // namespace

PageControl::PageControl() : PageControl(Rect()) {}

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(long pages) {
    pages_ = std::max(0L, pages);
    current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
    setNeedsDisplay();
    updateVisibility();
}

void PageControl::setCurrentPage(long page) {
    current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    updateVisibility();
}

void PageControl::updateVisibility() {
    if (hidesForSinglePage_) setHidden(pages_ <= 1);
}

Size PageControl::sizeForNumberOfPages(long pages) const {
    if (pages <= 0) return {0, 0};
    // The width is the dots plus the gaps between them, and the height is fixed at 37: three pages
    // give 3*7 + 2*9 = 39 wide.
    return {static_cast<double>(pages) * kDot + static_cast<double>(pages - 1) * kGap, 37};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(pages_); }

void PageControl::endTrackingWithTouch(const Touch* touch, const Event& event) {
    Control::endTrackingWithTouch(touch, event);
    if (!touch || pages_ <= 0) return;
    const Point p = touch->locationInView(this);
    if (!bounds().contains(p)) return;
    const long before = current_;
    // setCurrentPage clamps, so a left tap on the first page or a right tap on the last changes
    // nothing and sends no event.
    setCurrentPage(p.x < bounds().width() / 2 ? current_ - 1 : current_ + 1);
    if (current_ != before) sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::draw(Painter& painter, const Rect& bounds) const {
    const Size s = sizeForNumberOfPages(pages_);
    // Starts at the left edge of the centred dot row.
    double x = (bounds.width() - s.width) / 2;
    const double y = (bounds.height() - kDot) / 2;
    for (long i = 0; i < pages_; ++i) {
        painter.fillPath(Path::ovalIn(Rect(x, y, kDot, kDot)), i == current_ ? currentColor_ : dotColor_);
        x += kDot + kGap;
    }
}

}  // namespace platform::ui
