/*
 * Counts taps toward numberOfTapsRequired. touchesBegan checks the number of touches and restarts
 * the count after a long gap. touchesMoved and touchesEnded fail the tap when the first touch
 * strays more than allowableMovement from where it went down. A valid lift increments tapsSoFar_
 * and ends the gesture once enough taps are counted, and reset keeps the count between the taps of
 * an unfinished multi-tap.
 */
#include "platform/ui/gestures/TapGestureRecognizer.h"

#include <cmath>

namespace platform::ui {

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    // Too many fingers fails at once; too few is allowed here because more may still land, and the
    // lift checks the exact count.
    if (numberOfTouches() > static_cast<std::size_t>(touchesRequired_)) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // A tap too long after the previous one starts a new count.
    if (tapsSoFar_ > 0 && event.timestamp - lastTapTime_ > maximumTapInterval) tapsSoFar_ = 0;
    start_ = touches.front()->windowLocation();
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    const Point p = touches.front()->windowLocation();
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement) setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    const Point p = touches.front()->windowLocation();
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement ||
        numberOfTouches() != static_cast<std::size_t>(touchesRequired_)) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // In a double tap the first valid lift leaves the count at 1 and the state Possible, and the
    // second lift makes 2 and ends the gesture.
    ++tapsSoFar_;
    lastTapTime_ = event.timestamp;
    if (tapsSoFar_ >= tapsRequired_) setState(GestureRecognizerState::Ended);
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    // Zeroed before the base call so reset finds no partial count to keep.
    tapsSoFar_ = 0;
    GestureRecognizer::touchesCancelled(touches, event);
}

void TapGestureRecognizer::reset() {
    // Between the taps of a multi-tap the count is kept.
    const bool waiting = state() == GestureRecognizerState::Possible && tapsSoFar_ > 0 && tapsSoFar_ < tapsRequired_;
    GestureRecognizer::reset();
    if (!waiting) tapsSoFar_ = 0;
}

}  // namespace platform::ui
