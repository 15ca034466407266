/*
 * Tracks each finger by id in active_, from touchBegan through touchMoved to touchEnded or
 * touchCancelled. On touch down it hit-tests the root, gathers the enabled recognisers along the
 * superview path, and stores them with the touch and hit view. Each later phase builds an Event of
 * every tracked touch. The event goes first to the recognisers through feedRecognizers, then to
 * the hit view through deliver, unless a winning recogniser has cancelled the view's touches.
 * finish erases the entry and resets recognisers, and the time, point and count of the last ended
 * touch decide the next touch's tap count.
 */
#include "platform/ui/controllers/TouchDispatcher.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/Control.h"

#include <cmath>

namespace platform::ui {

TouchDispatcher::TouchDispatcher(std::shared_ptr<View> root) : root_(root) {}

void TouchDispatcher::setRoot(std::shared_ptr<View> root) { root_ = root; }

std::shared_ptr<View> TouchDispatcher::touchBegan(Point windowPoint, int touchId) {
    // Reusing an id that is still down cancels the old touch first, so its view and recognisers
    // see Cancelled before the new touch begins.
    if (active_.count(touchId) != 0) touchCancelled(touchId);
    const auto root = root_.lock();
    if (!root) return nullptr;
    // Pending layout runs before hit-testing, so the hit test sees current frames.
    root->layoutIfNeeded();
    auto hit = root->hitTest(windowPoint);
    if (!hit) return nullptr;
    // While a view with exclusive touch is tracking a touch, no other touch starts; nor does an exclusive
    // view take a touch while others are down.
    auto exclusive = [](const View& v) {
        for (const View* p = &v; p != nullptr; p = p->superviewPointer()) {
            if (p->isExclusiveTouch()) return true;
        }
        return false;
    };
    // This check runs once per already tracked touch, so with no other touch down even an
    // exclusive view takes the touch.
    for (const auto& [id, other] : active_) {
        if (exclusive(*other.view) || exclusive(*hit)) return nullptr;
    }

    const double now = RunLoop::main().now();
    // A touch is a repeat tap when it starts within 0.35 s and 10 points of the last ended touch.
    // For example, an end at t=1.00 at (0,0) followed by a begin at t=1.20 at (6,8) is exactly 10
    // points away, so tapCount becomes lastTapCount_+1.
    const bool repeat = lastTapTime_ >= 0 && now - lastTapTime_ <= 0.35 &&
                        std::hypot(windowPoint.x - lastTapPoint_.x, windowPoint.y - lastTapPoint_.y) <= 10;
    const int tapCount = repeat ? lastTapCount_ + 1 : 1;

    Active active;
    active.touch = std::make_shared<Touch>(hit, windowPoint, now, tapCount);
    active.view = hit;
    // Recognisers of the hit view and its ancestors, deepest first. Above a control, the recognisers the
    // control prevents (single taps) stay out.
    const Control* controlBelow = nullptr;
    for (View* v = hit.get(); v != nullptr; v = v->superviewPointer()) {
        for (const auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled()) continue;
            // controlBelow is set only after a view's own recognisers are collected, so a control
            // never filters its own recognisers, only those of its ancestors.
            if (controlBelow != nullptr && controlBelow->preventsAncestorGestureRecognizer(*recognizer)) continue;
            active.recognizers.push_back(recognizer);
        }
        if (const auto* control = dynamic_cast<const Control*>(v); control != nullptr && control->isEnabled()) {
            controlBelow = control;
        }
    }
    // The entry is stored before any dispatch, so eventFor lists this touch and handlers called
    // below can find it by id.
    auto& entry = active_[touchId] = std::move(active);
    const Event event = eventFor(entry.touch, now);
    feedRecognizers(entry, TouchPhase::Began, event);
    deliver(entry, TouchPhase::Began, event);
    return hit;
}

std::shared_ptr<View> TouchDispatcher::touchMoved(Point windowPoint, int touchId) {
    auto it = active_.find(touchId);
    if (it == active_.end()) return nullptr;
    Active& entry = it->second;
    // The returned view is a copy taken before dispatch, so the result does not depend on the
    // entry afterwards.
    const auto hold = entry.view;
    const double now = RunLoop::main().now();
    entry.touch->update(TouchPhase::Moved, windowPoint, now);
    const Event event = eventFor(entry.touch, now);
    feedRecognizers(entry, TouchPhase::Moved, event);
    deliver(entry, TouchPhase::Moved, event);
    return hold;
}

std::shared_ptr<View> TouchDispatcher::touchEnded(Point windowPoint, int touchId) {
    auto it = active_.find(touchId);
    if (it == active_.end()) return nullptr;
    Active& entry = it->second;
    const auto hold = entry.view;
    const double now = RunLoop::main().now();
    entry.touch->update(TouchPhase::Ended, windowPoint, now);
    const Event event = eventFor(entry.touch, now);
    feedRecognizers(entry, TouchPhase::Ended, event);
    deliver(entry, TouchPhase::Ended, event);
    // Tap history is recorded from the ended touch before finish erases its entry.
    lastTapCount_ = entry.touch->tapCount();
    lastTapTime_ = now;
    lastTapPoint_ = windowPoint;
    finish(touchId);
    return hold;
}

std::shared_ptr<View> TouchDispatcher::touchCancelled(int touchId) {
    auto it = active_.find(touchId);
    if (it == active_.end()) return nullptr;
    Active& entry = it->second;
    const auto hold = entry.view;
    const double now = RunLoop::main().now();
    entry.touch->update(TouchPhase::Cancelled, entry.touch->windowLocation(), now);
    const Event event = eventFor(entry.touch, now);
    feedRecognizers(entry, TouchPhase::Cancelled, event);
    deliver(entry, TouchPhase::Cancelled, event);
    // A cancelled touch clears the tap history, so the next touch starts again at tapCount 1.
    lastTapTime_ = -1;
    finish(touchId);
    return hold;
}

std::shared_ptr<View> TouchDispatcher::tap(Point windowPoint) {
    auto hit = touchBegan(windowPoint);
    touchEnded(windowPoint);
    return hit;
}

std::shared_ptr<View> TouchDispatcher::drag(Point from, Point to, int steps) {
    auto hit = touchBegan(from);
    if (!hit) return nullptr;
    // A steps value below 1 becomes a single move. For example, from (0,0) to (10,0) with 5 steps
    // moves to x=2, 4, 6, 8, 10, all on touch id 0.
    const int n = steps < 1 ? 1 : steps;
    for (int i = 1; i <= n; ++i) {
        const double f = static_cast<double>(i) / n;
        touchMoved({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    touchEnded(to);
    return hit;
}

Event TouchDispatcher::eventFor(const std::shared_ptr<Touch>& changed, double timestamp) {
    Event event;
    event.timestamp = timestamp;
    for (const auto& [id, active] : active_) {
        const auto& touch = active.touch;
        // Other touches still Began or Moved are marked stationary because only `changed` changed
        // in this event; Ended or Cancelled touches keep their phase.
        if (touch != changed && (touch->phase() == TouchPhase::Began || touch->phase() == TouchPhase::Moved)) {
            touch->markStationary();
        }
        event.allTouches.push_back(touch);
    }
    return event;
}

void TouchDispatcher::feedRecognizers(Active& active, TouchPhase phase, const Event& event) {
    const TouchSet touches{active.touch};
    // Handlers may change the list (through finish of a nested dispatch): work on a copy.
    const auto recognizers = active.recognizers;
    for (const auto& recognizer : recognizers) {
        // Recognisers that finished without recognising, or that have ended, receive no further
        // touches.
        if (recognizer->isFinished() && !recognizer->hasRecognized()) continue;
        if (recognizer->state() == GestureRecognizerState::Ended) continue;
        const bool wasRecognized = recognizer->hasRecognized();
        switch (phase) {
            case TouchPhase::Began: recognizer->touchesBegan(touches, event); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: recognizer->touchesMoved(touches, event); break;
            case TouchPhase::Ended: recognizer->touchesEnded(touches, event); break;
            case TouchPhase::Cancelled: recognizer->touchesCancelled(touches, event); break;
        }
        // Only the first recogniser that turns recognised in this pass wins, and that is the
        // deepest one since the list runs deepest first. The return means later recognisers are
        // not fed this phase.
        if (!wasRecognized && recognizer->hasRecognized()) {
            // The first to recognise wins: the others fail, and the view's touches are cancelled.
            for (const auto& other : active.recognizers) {
                if (other != recognizer && !other->isFinished()) other->setState(GestureRecognizerState::Failed);
            }
            active.recognizers = {recognizer};
            if (recognizer->cancelsTouchesInView() && !active.viewCancelled) {
                active.viewCancelled = true;
                // Setting the touch to Cancelled and viewCancelled makes deliver skip the view
                // from now on, so touchesCancelled is the view's last call for this touch.
                active.touch->update(TouchPhase::Cancelled, active.touch->windowLocation(), event.timestamp);
                active.view->touchesCancelled(touches, event);
            }
            return;
        }
    }
}

void TouchDispatcher::deliver(Active& active, TouchPhase phase, const Event& event) {
    if (active.viewCancelled) return;
    const TouchSet touches{active.touch};
    switch (phase) {
        case TouchPhase::Began: active.view->touchesBegan(touches, event); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: active.view->touchesMoved(touches, event); break;
        case TouchPhase::Ended: active.view->touchesEnded(touches, event); break;
        case TouchPhase::Cancelled: active.view->touchesCancelled(touches, event); break;
    }
}

void TouchDispatcher::finish(int touchId) {
    auto it = active_.find(touchId);
    if (it == active_.end()) return;
    // Recognisers are moved out and the entry erased before any reset, so nothing called from a
    // reset sees this touch as still tracked.
    const auto recognizers = std::move(it->second.recognizers);
    const auto allOfView = it->second.view;
    active_.erase(it);
    for (const auto& recognizer : recognizers) recognizer->reset();
    // Recognisers that lost were dropped from the list: reset every recogniser on the path as well.
    for (View* v = allOfView.get(); v != nullptr; v = v->superviewPointer()) {
        for (const auto& recognizer : v->gestureRecognizers()) recognizer->reset();
    }
}

}  // namespace platform::ui
