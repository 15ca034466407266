/*
 * Keeps the enabled, selected and highlighted flags, combines them into a state bitmask, and turns
 * a touch sequence into control events sent to the registered actions. Each flag setter requests a
 * redraw and then calls stateDidChange, but only when the value really changes. The touch handlers
 * look only at the first touch. They update touchInside_ and the highlight, run the tracking hooks
 * while tracking_ holds, and end by dispatching events through sendActionsForControlEvents, which
 * runs each matching entry of actions_ in the order it was added.
 */
#include "platform/ui/controls/Control.h"

#include "platform/ui/gestures/TapGestureRecognizer.h"

namespace platform::ui {

Control::Control() = default;

Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Disabling also drops the highlight, and the single stateDidChange call below reports both
    // changes.
    if (!enabled) highlighted_ = false;
    setNeedsDisplay();
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
    stateDidChange();
}

// Flags are ORed onto Normal (0): a highlighted, selected control gives 1 | 4 = 5, and a disabled
// one gives 2.
unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

void Control::setContentHorizontalAlignment(ControlContentHorizontalAlignment a) {
    horizontalAlignment_ = a;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ControlContentVerticalAlignment a) {
    verticalAlignment_ = a;
    setNeedsLayout();
}

void Control::addTarget(const std::shared_ptr<platform::Object>& target, std::string actionName, Action action,
                        unsigned events) {
    // An empty action or an empty event mask registers nothing.
    if (!action || events == 0) return;
    if (!actionName.empty()) {
        for (auto& entry : actions_) {
            // Entries match when neither has a target or both hold the same live target; an entry
            // whose target has died locks to null and never matches a non-null target.
            const bool sameTarget =
                entry.hasTarget == (target != nullptr) && (!target || entry.target.lock() == target);
            if (sameTarget && entry.name == actionName && entry.events == events) return;
        }
    }
    Entry entry;
    entry.target = target;
    // hasTarget is kept apart from the weak pointer because an expired weak_ptr looks the same as
    // one that never had a target.
    entry.hasTarget = target != nullptr;
    entry.name = std::move(actionName);
    entry.action = std::move(action);
    entry.events = events;
    actions_.push_back(std::move(entry));
}

void Control::addTarget(const std::shared_ptr<platform::Object>& target, Action action, unsigned events) {
    addTarget(target, std::string(), std::move(action), events);
}

void Control::addAction(Action action, unsigned events) { addTarget(nullptr, std::string(), std::move(action), events); }

void Control::removeTarget(const platform::Object* target, unsigned events, const std::string& actionName) {
    for (auto it = actions_.begin(); it != actions_.end();) {
        // A null target matches every entry, targetless ones included.
        const bool targetMatches = target == nullptr || (it->hasTarget && it->target.lock().get() == target);
        const bool nameMatches = actionName.empty() || it->name == actionName;
        // Only the requested event bits are cleared, and the entry is erased once none are left.
        // For example, an entry for TouchDown | TouchUpInside with TouchDown removed stays,
        // registered for TouchUpInside only.
        if (targetMatches && nameMatches && (it->events & events) != 0) {
            it->events &= ~events;
            if (it->events == 0) {
                it = actions_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void Control::sendActionsForControlEvents(unsigned events) {
    // Actions may release this control or change its actions: run a copy while holding the control.
    const auto keep = sharedFromThis();
    const auto actions = actions_;
    for (const auto& entry : actions) {
        if ((entry.events & events) == 0) continue;
        if (entry.hasTarget) {
            // The locked target stays alive for the length of the call; an expired target's action
            // is skipped.
            const auto target = entry.target.lock();
            if (!target) continue;
            entry.action(*this);
        } else {
            entry.action(*this);
        }
    }
}

std::size_t Control::actionCount(unsigned events) const {
    std::size_t n = 0;
    for (const auto& entry : actions_) {
        if ((entry.events & events) == 0) continue;
        // Entries whose target has died still sit in actions_ but are not counted.
        if (entry.hasTarget && entry.target.expired()) continue;
        ++n;
    }
    return n;
}

bool Control::preventsAncestorGestureRecognizer(const GestureRecognizer& recognizer) const {
    const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
    return tap != nullptr && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
    // Returning null lets hit testing fall through to the views behind.
    if (!enabled_) return nullptr;
    return View::hitTest(point, event);
}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
    if (touches.empty() || !enabled_) return;
    const Touch& touch = *touches.front();
    touchInside_ = true;
    // A false result from the hook stops continueTrackingWithTouch calls for the rest of this
    // touch.
    tracking_ = beginTrackingWithTouch(touch, event);
    // The highlight is set before TouchDown is sent, so actions already see the highlighted state.
    setHighlighted(true);
    unsigned events = ControlEventTouchDown;
    if (touch.tapCount() > 1) events |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
    if (touches.empty() || !enabled_) return;
    const Touch& touch = *touches.front();
    const bool inside = pointInside(touch.locationInView(this));
    const bool wasInside = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
    unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Enter and exit go out only when the touch crosses the edge, in the same dispatch as the drag
    // event: leaving the control sends DragOutside | DragExit.
    if (inside && !wasInside) events |= ControlEventTouchDragEnter;
    if (!inside && wasInside) events |= ControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.empty()) return;
    // Held so the control outlives the end hook and any action that releases it.
    const auto keep = sharedFromThis();
    const Touch& touch = *touches.front();
    const bool inside = pointInside(touch.locationInView(this));
    touchInside_ = inside;
    if (tracking_) endTrackingWithTouch(&touch, event);
    tracking_ = false;
    setHighlighted(false);
    // A control disabled mid-touch still ends tracking and loses its highlight, but sends no
    // touch-up event.
    if (!enabled_) return;
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet& /*touches*/, const Event& event) {
    const auto keep = sharedFromThis();
    if (tracking_) cancelTrackingWithEvent(&event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    // TouchCancel is sent whether or not the control is enabled.
    sendActionsForControlEvents(ControlEventTouchCancel);
}

// By default tracking continues for the whole touch.
bool Control::beginTrackingWithTouch(const Touch& /*touch*/, const Event& /*event*/) { return true; }

bool Control::continueTrackingWithTouch(const Touch& /*touch*/, const Event& /*event*/) { return true; }

void Control::endTrackingWithTouch(const Touch* /*touch*/, const Event& /*event*/) {}

void Control::cancelTrackingWithEvent(const Event* /*event*/) {}

}  // namespace platform::ui
