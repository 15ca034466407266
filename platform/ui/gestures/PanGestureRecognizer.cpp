/*
 * Tracks a one-touch drag in window coordinates by keeping three samples of the first touch
 * (start_, previous_, last_) and the times of the last two. Translation and velocity are worked
 * out from these samples on request and converted into the coordinates of the view asked for.
 * touchesBegan seeds all three samples. touchesMoved shifts the newest sample back and moves the
 * state from Possible to Began, or to Failed through shouldBegin, and then to Changed.
 * touchesEnded settles the final sample before Ended, and reset clears the samples for the next
 * drag.
 */
#include "platform/ui/gestures/PanGestureRecognizer.h"

#include "platform/ui/views/View.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// nullptr means window coordinates, so the point passes through unchanged.
Point toView(Point windowPoint, const View* view) {
    return view != nullptr ? view->convertPointFrom(windowPoint, nullptr) : windowPoint;
}

}  // namespace

// Both ends are converted before subtracting, so a scaled or rotated view gets the translation in
// its own units; start (100,50) and last (130,40) under an identity view give (30,-10).
Point PanGestureRecognizer::translationInView(const View* view) const {
    const Point a = toView(start_, view);
    const Point b = toView(last_, view);
    return {b.x - a.x, b.y - a.y};
}

// Moves start_ so that translationInView(view) returns exactly `translation` right now; {0,0} puts
// start on the current point, and later moves measure from there.
void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    const Point current = toView(last_, view);
    const Point origin{current.x - translation.x, current.y - translation.y};
    start_ = view != nullptr ? view->convertPointTo(origin, nullptr) : origin;
}

// dt is 0 after a rest before the lift, because previous and last share one time, so velocity is
// zero rather than a division by zero; (0,0) at 1.00 and (8,0) at 1.02 give (400,0) points per
// second.
Point PanGestureRecognizer::velocityInView(const View* view) const {
    const double dt = lastTime_ - previousTime_;
    if (dt <= 0) return {};
    const Point a = toView(previous_, view);
    const Point b = toView(last_, view);
    return {(b.x - a.x) / dt, (b.y - a.y) / dt};
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    // Seeds only while Possible, so a further touch after the drag has begun leaves its origin
    // alone.
    if (state() != GestureRecognizerState::Possible || touches.empty()) return;
    start_ = last_ = previous_ = touches.front()->windowLocation();
    lastTime_ = previousTime_ = event.timestamp;
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    if (touches.empty()) return;
    const auto s = state();
    if (s != GestureRecognizerState::Possible && s != GestureRecognizerState::Began &&
        s != GestureRecognizerState::Changed) {
        return;
    }
    // The old newest sample becomes previous before it is overwritten, so velocity always spans
    // the last two moves.
    previous_ = last_;
    previousTime_ = lastTime_;
    last_ = touches.front()->windowLocation();
    lastTime_ = event.timestamp;
    if (s == GestureRecognizerState::Possible) {
        const Point d{last_.x - start_.x, last_.y - start_.y};
        // Measured from the start, not from the last move, so small moves add up; a move to (6,0)
        // and then to (6,8) reaches 10 and forces the decision.
        if (std::hypot(d.x, d.y) >= hysteresis)
            setState(shouldBegin(d) ? GestureRecognizerState::Began : GestureRecognizerState::Failed);
    } else {
        // Every later move reports Changed, even one to the same point.
        setState(GestureRecognizerState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    const auto s = state();
    if (!touches.empty() && (s == GestureRecognizerState::Began || s == GestureRecognizerState::Changed)) {
        const Point location = touches.front()->windowLocation();
        // The last move at 2.00 and a lift at 2.15 differ by more than 0.1, so both samples
        // collapse onto the lift and the drag ends with zero velocity.
        if (event.timestamp - lastTime_ > kRestInterval) {
            // The finger rested before lifting: the drag ends still.
            previous_ = last_ = location;
            previousTime_ = lastTime_ = event.timestamp;
        } else if (!(location == last_)) {
            // A lift away from the last move adds a sample; one at the same instant extends the last interval.
            if (event.timestamp > lastTime_) {
                // Only a later time shifts the samples; at the same instant last_ alone moves,
                // stretching the last interval.
                previous_ = last_;
                previousTime_ = lastTime_;
            }
            last_ = location;
            lastTime_ = std::max(lastTime_, event.timestamp);
        }
        // A lift where the finger last moved keeps the velocity of that move, so a quick flick stays quick.
        setState(GestureRecognizerState::Ended);
    } else if (s == GestureRecognizerState::Possible) {
        // A lift before the touch travelled `hysteresis` points never becomes a drag.
        setState(GestureRecognizerState::Failed);
    }
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesCancelled(touches, event);
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    // Zeroed times make dt 0, so velocity reads zero until the next touchesBegan seeds new
    // samples.
    start_ = last_ = previous_ = {};
    lastTime_ = previousTime_ = 0;
}

}  // namespace platform::ui
