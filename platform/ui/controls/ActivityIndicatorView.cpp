/*
 * Draws a twelve-spoke spinner whose leading spoke is picked from the run loop's clock at each
 * draw. Animating therefore only means being registered with DisplayMarks for redraws while the
 * view is shown in a window. startAnimating and stopAnimating switch that registration and the
 * hidden state. draw and drawingExtent share spokeWidth, so the declared extent covers the stroke.
 */
#include "platform/ui/controls/ActivityIndicatorView.h"

#include "platform/ui/views/DisplayMarks.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/Painter.h"

#include <cmath>

namespace platform::ui {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    const Size s = intrinsicContentSize();
    // Sized to the style's intrinsic size (37 x 37 for WhiteLarge, 20 x 20 otherwise), and hidden
    // because it starts stopped.
    setFrame(Rect(0, 0, s.width, s.height));
    setHidden(true);
    setUserInteractionEnabled(false);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style) { style_ = style; }

Color ActivityIndicatorView::color() const {
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? Color::gray() : Color::white();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating, a change to hidesWhenStopped waits until stopAnimating to hide the view.
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    // Drawn from the clock: frames keep coming while it turns where it can be seen.
    if (auto* marks = DisplayMarks::unlessEnding()) marks->addMoving(this, weak_from_this(), [this] { return isShownInWindow(); });
    // Unhidden on every start, whatever hidesWhenStopped says and whether or not DisplayMarks was
    // available.
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (auto* marks = DisplayMarks::unlessEnding()) marks->removeMoving(this);
    // One more draw, so the frozen frame shows spoke 0 as the leader.
    setNeedsDisplay();
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::intrinsicContentSize() const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return intrinsicContentSize(); }

namespace {

// At least 1.5 and otherwise a sixth of the radius: radius 10 gives 1.67, radius 18.5 gives about
// 3.08.
double spokeWidth(double radius) { return std::max(1.5, radius / 6); }

}  // namespace

// The spokes stay within the circle of the bounds' shorter side, their ends and edges within a spoke's width of it.
std::optional<Rect> ActivityIndicatorView::drawingExtent(const Rect& bounds) const {
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    // A radius of zero or NaN yields an empty extent.
    if (!(radius > 0)) return Rect{};
    const double reach = spokeWidth(radius);
    return bounds.insetBy(-reach, -reach);
}

void ActivityIndicatorView::draw(Painter& painter, const Rect& bounds) const {
    constexpr int kSpokes = 12;
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    if (radius <= 0) return;
    const Point c = bounds.center();
    // lead steps each time now() grows by 1/12 and wraps at 12, one turn per unit of the clock; a
    // stopped indicator always uses 0.
    const int lead = animating_ ? static_cast<int>(std::floor(RunLoop::main().now() * kSpokes)) % kSpokes : 0;
    const Color base = color();
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        // Steps since spoke i led, kept in 0..11: lead 3 and i 5 give ((-2 % 12) + 12) % 12 = 10.
        // Alpha falls by 0.07 per step, so the oldest spoke keeps 23%.
        const int age = ((lead - i) % kSpokes + kSpokes) % kSpokes;
        Path p;
        // Each spoke runs from half the radius out to the full radius.
        p.moveTo({c.x + std::cos(angle) * radius * 0.5, c.y + std::sin(angle) * radius * 0.5});
        p.lineTo({c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius});
        painter.strokePath(p, spokeWidth(radius), base.withAlpha(base.a * (1.0 - 0.07 * age)));
    }
}

}  // namespace platform::ui
