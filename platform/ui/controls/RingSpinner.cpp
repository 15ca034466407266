#include "platform/ui/controls/RingSpinner.h"

#include "platform/ui/views/DisplayMarks.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/Painter.h"

#include <cmath>

namespace platform::ui {

RingSpinner::RingSpinner() : RingSpinner(Rect(0, 0, 40, 40)) {}

RingSpinner::RingSpinner(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void RingSpinner::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_ && hides) setHidden(true);
}

void RingSpinner::startAnimating() {
    animating_ = true;
    // Drawn from the clock: frames keep coming while it turns where it can be seen.
    if (auto* marks = DisplayMarks::unlessEnding()) marks->addMoving(this, weak_from_this(), [this] { return isShownInWindow(); });
    setHidden(false);
}

void RingSpinner::stopAnimating() {
    animating_ = false;
    if (auto* marks = DisplayMarks::unlessEnding()) marks->removeMoving(this);
    setNeedsDisplay();
    if (hidesWhenStopped_) setHidden(true);
}

void RingSpinner::draw(Painter& painter, const Rect& bounds) const {
    const double radius = std::min(bounds.width(), bounds.height()) / 2 - lineWidth_ / 2;
    if (radius <= 0) return;
    const Point c = bounds.center();
    // One turn per second while animating; a quarter of the ring is the lighter gap.
    const double start = animating_ ? std::fmod(RunLoop::main().now(), 1.0) * 2 * M_PI : 0;
    Path ring;
    ring.arc(c, radius, start, start + 1.5 * M_PI);
    painter.strokePath(ring, lineWidth_, circleColor_);
    Path gap;
    gap.arc(c, radius, start + 1.5 * M_PI, start + 2 * M_PI);
    painter.strokePath(gap, lineWidth_, circleColor_.withAlpha(circleColor_.a * 0.3));
}

}  // namespace platform::ui
