/*
 * Base recogniser holding a list of handler entries and the touches it was given. Subclasses and
 * the dispatcher move the state through setState, which runs the handlers for the reporting
 * states. Here touchesBegan only records touches, moved and ended do nothing, and touchesCancelled
 * cancels a gesture in progress or fails one not yet begun. reset returns to Possible and drops
 * the touches.
 */
#include "platform/ui/views/GestureRecognizer.h"

#include "platform/ui/views/View.h"

#include <algorithm>

namespace platform::ui {

GestureRecognizer::GestureRecognizer(Handler handler) { addAction(std::move(handler)); }

void GestureRecognizer::addAction(Handler handler) {
    // Empty handlers are ignored.
    if (handler) handlers_.push_back({{}, false, std::move(handler)});
}

void GestureRecognizer::addTarget(const std::shared_ptr<platform::Object>& target, Handler handler) {
    if (!handler) return;
    // Without a target the handler becomes an untargeted entry, which runs every time.
    if (!target) {
        addAction(std::move(handler));
        return;
    }
    handlers_.push_back({target, true, std::move(handler)});
}

void GestureRecognizer::removeTarget(const platform::Object* target) {
    std::erase_if(handlers_, [target](const Entry& e) {
        // A null target removes every entry, untargeted ones included. An entry whose target is
        // already gone matches no live pointer and stays.
        return target == nullptr || (e.hasTarget && e.target.lock().get() == target);
    });
}

void GestureRecognizer::setEnabled(bool enabled) {
    // Setting the same value does nothing, so a repeated disable neither cancels again nor resets.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
            setState(GestureRecognizerState::Cancelled);
        }
        reset();
    }
}

// `view_` is a raw pointer cleared by the view, so a shared reference is made from the view
// itself.
std::shared_ptr<View> GestureRecognizer::view() const { return view_ != nullptr ? view_->sharedFromThis() : nullptr; }

void GestureRecognizer::setView(View* view) { view_ = view; }

Point GestureRecognizer::locationInView(const View* view) const {
    // With no touches, the zero point is converted into `view`. Otherwise the points are averaged:
    // touches at (10,20) and (30,40) give (20,30).
    if (touches_.empty()) return view != nullptr ? view->convertPointFrom({}, nullptr) : Point{};
    Point sum;
    for (const auto& t : touches_) {
        const Point p = t->locationInView(view);
        sum.x += p.x;
        sum.y += p.y;
    }
    const double n = static_cast<double>(touches_.size());
    return {sum.x / n, sum.y / n};
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
    for (const auto& t : touches) {
        // Each touch is kept once, so a touch reported again does not weigh twice in the centroid
        // or in numberOfTouches().
        if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
    }
}

void GestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {}

void GestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {}

void GestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
        setState(GestureRecognizerState::Cancelled);
    } else if (state_ == GestureRecognizerState::Possible) {
        setState(GestureRecognizerState::Failed);
    }
}

void GestureRecognizer::reset() {
    state_ = GestureRecognizerState::Possible;
    touches_.clear();
}

bool GestureRecognizer::hasRecognized() const {
    return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed ||
           state_ == GestureRecognizerState::Ended;
}

bool GestureRecognizer::isFinished() const {
    return state_ == GestureRecognizerState::Ended || state_ == GestureRecognizerState::Cancelled ||
           state_ == GestureRecognizerState::Failed;
}

void GestureRecognizer::setState(GestureRecognizerState state) {
    state_ = state;
    // Possible and Failed are set without running any handler.
    if (state == GestureRecognizerState::Possible || state == GestureRecognizerState::Failed) return;
    // Handlers may add or remove handlers, or release the view: run a copy, keeping this recogniser alive.
    const auto keep = weak_from_this().lock();
    const auto handlers = handlers_;
    for (const auto& entry : handlers) {
        if (entry.hasTarget) {
            // The locked target stays alive while its handler runs; the handler is given the
            // recogniser, not the target.
            const auto target = entry.target.lock();
            if (!target) continue;
            entry.handler(*this);
        } else {
            entry.handler(*this);
        }
    }
}

}  // namespace platform::ui
