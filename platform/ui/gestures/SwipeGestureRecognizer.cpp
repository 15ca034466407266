/*
 * Recognises a one-touch swipe by comparing each move, and the lift, with where the touch went
 * down. touchesBegan records the start point and time, and fails straight away when more than one
 * touch is down. touchesMoved and touchesEnded pass the current location to check, which can end
 * or fail the gesture during a move without waiting for the lift. recognized_ keeps the direction
 * that was found.
 */
#include "platform/ui/gestures/SwipeGestureRecognizer.h"

#include <cmath>

namespace platform::ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    // Counts every touch the base tracks, so a second finger landing while Possible fails the
    // swipe.
    if (numberOfTouches() > 1) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    start_ = touches.front()->windowLocation();
    startTime_ = event.timestamp;
}

bool SwipeGestureRecognizer::check(Point location, double timestamp) {
    const double dx = location.x - start_.x;
    const double dy = location.y - start_.y;
    // Each direction is tested by its main movement (signed, along it) and its cross movement
    // (absolute, across it); dx=40, dy=-15 passes Right (main 40, cross 15, no more than 20),
    // while Left (main -40) is skipped.
    const struct {
        SwipeDirection direction;
        double main;
        double cross;
    } candidates[] = {
        {SwipeDirectionRight, dx, std::abs(dy)},
        {SwipeDirectionLeft, -dx, std::abs(dy)},
        {SwipeDirectionUp, -dy, std::abs(dx)},
        {SwipeDirectionDown, dy, std::abs(dx)},
    };
    for (const auto& c : candidates) {
        // A passing direction needs main >= 2*cross, which no two directions can both meet, so at
        // most one candidate reaches the code below.
        if (c.main < minimumDistance || c.cross > c.main / 2) continue;
        // A clear swipe in a direction that is not allowed, or one that took too long, fails at
        // once rather than waiting for more moves.
        if ((direction_ & c.direction) == 0 || timestamp - startTime_ > maximumDuration) {
            setState(GestureRecognizerState::Failed);
            return true;
        }
        recognized_ = c.direction;
        setState(GestureRecognizerState::Ended);
        return true;
    }
    // Too short so far: it fails only once the time is up; false tells the caller nothing was
    // decided.
    if (timestamp - startTime_ > maximumDuration) {
        setState(GestureRecognizerState::Failed);
        return true;
    }
    return false;
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    check(touches.front()->windowLocation(), event.timestamp);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    // At the lift an undecided check means the swipe was too short or off its axis.
    if (!check(touches.front()->windowLocation(), event.timestamp)) setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesCancelled(touches, event);
}

void SwipeGestureRecognizer::reset() {
    GestureRecognizer::reset();
}

}  // namespace platform::ui
