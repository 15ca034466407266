#pragma once
// Base of views that turn touches into actions: states (normal, highlighted, selected, disabled) and
// target-action for control events.

#include "platform/ui/views/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class GestureRecognizer;

// Control states (flags); Normal is the absence of the others.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

// Control events (flags, combined with |).
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x00000FFF,
    ControlEventAllEditingEvents = 0x000F0000,
    ControlEventAllEvents = 0xFFFFFFFF,
};

enum class ControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
    PLATFORM_CLASS(Control, View)
public:
    using Action = std::function<void(Control& sender)>;

    Control();
    explicit Control(const Rect& frame);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // The combination of the flags above.
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a);
    ControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a);

    // Target-action. The target is held weakly: once it is gone its actions no longer run. An action added
    // again with the same target, name and events is not added twice (a name identifies an action the way a
    // selector does); actions without a name are always added.
    void addTarget(const std::shared_ptr<platform::Object>& target, std::string actionName, Action action,
                   unsigned events);
    void addTarget(const std::shared_ptr<platform::Object>& target, Action action, unsigned events);
    // An action with no target; it runs for as long as the control lives.
    void addAction(Action action, unsigned events);
    // Removes the target's actions for `events` (all targets for nullptr; with a name only that action).
    void removeTarget(const platform::Object* target, unsigned events = ControlEventAllEvents,
                      const std::string& actionName = {});
    // Runs the actions registered for any of `events`, in the order they were added.
    void sendActionsForControlEvents(unsigned events);
    // The number of live actions registered for any of `events`.
    std::size_t actionCount(unsigned events = ControlEventAllEvents) const;

    // Whether a touch on this control keeps `recognizer` (attached to one of its ancestors) out of the
    // touch: by default a single tap is the control's own.
    virtual bool preventsAncestorGestureRecognizer(const GestureRecognizer& recognizer) const;

    // A disabled control takes no touches (they pass to the views behind it).
    std::shared_ptr<View> hitTest(Point point, const Event* event = nullptr) override;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    // Tracking hooks for subclasses; beginTracking returning false stops tracking this touch.
    virtual bool beginTrackingWithTouch(const Touch& touch, const Event& event);
    virtual bool continueTrackingWithTouch(const Touch& touch, const Event& event);
    virtual void endTrackingWithTouch(const Touch* touch, const Event& event);
    virtual void cancelTrackingWithEvent(const Event* event);

protected:
    // Called after any state flag changed.
    virtual void stateDidChange() {}

private:
    struct Entry {
        std::weak_ptr<platform::Object> target;
        bool hasTarget = false;
        std::string name;
        Action action;
        unsigned events = 0;
    };
    std::vector<Entry> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ControlContentHorizontalAlignment horizontalAlignment_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment verticalAlignment_ = ControlContentVerticalAlignment::Center;
};

}  // namespace platform::ui
