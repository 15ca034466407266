/*
 * Drives the key window the way a finger would. Each gesture builds a TouchDispatcher on the
 * current key window, sends it a tap or a began/moved/ended sequence, and calls settleMainLoop
 * before returning so the work the gesture scheduled has run. When a target is given as a view, it
 * becomes a point through ViewQuery::visibleRect after a layout pass from laidOutRoot, so the
 * touch lands where the view sits now. Swipes and the scroll-view overshoot helpers are all built
 * on drag, which advances the main run loop's clock before every move.
 */
#include "platform/testing/TouchInput.h"

#include "platform/foundation/RunLoop.h"
#include "platform/testing/MainLoopSettle.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/controllers/Window.h"

#include <algorithm>

namespace platform::testing {

using ui::Point;
using ui::Rect;
using ui::View;

namespace {

// Virtual time added before each touchMoved in drag. An 8-step drag therefore spans 8/60 s.
constexpr double kMoveInterval = 1.0 / 60;

Point centerOf(const Rect& r) { return {r.midX(), r.midY()}; }

// Up lowers y and Down raises it. A negative distance moves the other way, which is how the swipe
// helpers step back half the distance before starting.
Point offsetPoint(Point p, TouchInput::Direction d, double distance) {
    switch (d) {
        case TouchInput::Direction::Left: return {p.x - distance, p.y};
        case TouchInput::Direction::Right: return {p.x + distance, p.y};
        case TouchInput::Direction::Up: return {p.x, p.y - distance};
        case TouchInput::Direction::Down: return {p.x, p.y + distance};
    }
    // Reached only for a value outside the four enumerators; the point comes back unchanged.
    return p;
}

}  // namespace

// Callers that ignore the result still call this for the layout pass, so the frames that
// visibleRect and hitTest read afterwards are current. Returns nullptr when there is no key
// window.
std::shared_ptr<View> TouchInput::laidOutRoot() {
    std::shared_ptr<View> r = ui::Window::keyWindow();
    if (r) r->layoutIfNeeded();
    return r;
}

// The relation is accepted both ways. A target button whose inner label takes the hit counts, and
// so does a target label whose hit lands on a containing view.
bool TouchInput::reached(const std::shared_ptr<View>& hit, const std::shared_ptr<View>& target) {
    if (!hit || !target) return false;
    return hit == target || hit->isDescendantOfView(target.get()) || target->isDescendantOfView(hit.get());
}

// The returned view is the one hit at the moment of the tap. settleMainLoop runs only afterwards.
std::shared_ptr<View> TouchInput::tap(Point windowPoint) const {
    std::shared_ptr<View> r = ui::Window::keyWindow();
    if (!r) return nullptr;
    ui::TouchDispatcher dispatcher(r);
    auto hit = dispatcher.tap(windowPoint);
    settleMainLoop();
    return hit;
}

// Nothing is sent when the view is null, hidden, transparent or clipped away.
std::shared_ptr<View> TouchInput::tap(const std::shared_ptr<View>& view) const {
    if (!view) return nullptr;
    laidOutRoot();
    const Rect visible = ViewQuery::visibleRect(*view);
    if (visible.isEmpty()) return nullptr;
    return tap(centerOf(visible));
}

// withText lists matches back to front, so walking it in reverse tries the frontmost first. A
// match covered at its centre by an unrelated view is skipped in favour of one further back.
std::shared_ptr<View> TouchInput::tapText(std::string_view text) const {
    auto r = laidOutRoot();
    if (!r) return nullptr;
    auto matches = ViewQuery::withText(*r, text);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        const Point p = centerOf(ViewQuery::visibleRect(**it));
        // convertPointFrom(p, nullptr) maps the window point into the root's space for the check.
        // The tap itself goes to the dispatcher at the window point.
        if (reached(r->hitTest(r->convertPointFrom(p, nullptr)), *it)) return tap(p);
    }
    return nullptr;
}

// steps is clamped to at least 1. Move i lands at fraction i/steps of the way: with 4 steps from x
// 0 to x 100 the moves hit 25, 50, 75 and 100, so the finger is already at `to` before touchEnded.
void TouchInput::drag(Point from, Point to, int steps) const {
    std::shared_ptr<View> r = ui::Window::keyWindow();
    if (!r) return;
    steps = std::max(1, steps);
    ui::TouchDispatcher dispatcher(r);
    dispatcher.touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        RunLoop::main().advance(kMoveInterval);
        const double t = static_cast<double>(i) / steps;
        dispatcher.touchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    dispatcher.touchEnded(to);
    settleMainLoop();
}

void TouchInput::swipeFrom(Point from, Direction direction, double distance) const {
    // Six moves, so every swipe lasts 6/60 s of virtual time.
    drag(from, offsetPoint(from, direction, distance), 6);
}

void TouchInput::swipe(Direction direction, double distance) const {
    std::shared_ptr<View> r = ui::Window::keyWindow();
    if (!r) return;
    // The window's size at origin 0,0 gives window coordinates. Swiping Left by 200 in a 400-wide
    // window starts at x 300 and ends at x 100.
    const Rect b({0, 0}, r->bounds().size);
    // Start so that the swipe's midpoint is the window's middle.
    swipeFrom(offsetPoint(centerOf(b), direction, -distance / 2), direction, distance);
}

void TouchInput::swipe(Direction direction, const std::shared_ptr<View>& view, double distance) const {
    if (!view) return;
    laidOutRoot();
    const Rect visible = ViewQuery::visibleRect(*view);
    if (visible.isEmpty()) return;
    // Uses the same centring as swipe, but around the middle of the view's visible part.
    swipeFrom(offsetPoint(centerOf(visible), direction, -distance / 2), direction, distance);
}

void TouchInput::swipeBackFromLeftEdge() const {
    std::shared_ptr<View> r = ui::Window::keyWindow();
    if (!r) return;
    const ui::Size size = r->bounds().size;
    const double y = size.height / 2;
    // Starts 4 points in from the left edge at mid height and moves to 70% of the width in 10
    // moves (10/60 s).
    drag({4, y}, {size.width * 0.7, y}, 10);
}

void TouchInput::dragPastEnd(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) const {
    if (!scrollView) return;
    laidOutRoot();
    // A fling brings the end into view; the drag then pulls the content past it (drags beyond the ends move the
    // content by half the finger's way, so the finger travels twice the overshoot, plus the pan's start).
    const Point end = scrollView->maxContentOffset();
    // Only ever jumps forward; an offset already at or past the end is left alone.
    if (scrollView->contentOffset().y < end.y) scrollView->setContentOffset({scrollView->contentOffset().x, end.y});
    const Rect visible = ViewQuery::visibleRect(*scrollView);
    if (visible.isEmpty()) return;
    // With an overshoot of 30, the finger travels 60 plus the pan's hysteresis.
    const double travel = 2 * overshoot + ui::PanGestureRecognizer::hysteresis;
    // Starts 10 points above the visible bottom and moves the finger upward.
    const Point from{visible.midX(), visible.maxY() - 10};
    drag(from, {from.x, from.y - travel}, 12);
}

// Mirrors dragPastEnd. It snaps back to minContentOffset when scrolled below it, then drags
// downward by the same travel from 10 points below the visible top.
void TouchInput::dragPastStart(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) const {
    if (!scrollView) return;
    laidOutRoot();
    const Point start = scrollView->minContentOffset();
    if (scrollView->contentOffset().y > start.y)
        scrollView->setContentOffset({scrollView->contentOffset().x, start.y});
    const Rect visible = ViewQuery::visibleRect(*scrollView);
    if (visible.isEmpty()) return;
    const double travel = 2 * overshoot + ui::PanGestureRecognizer::hysteresis;
    const Point from{visible.midX(), visible.minY() + 10};
    drag(from, {from.x, from.y + travel}, 12);
}

}  // namespace platform::testing
