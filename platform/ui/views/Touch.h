#pragma once
// One finger on the screen, as seen by responders and gesture recognisers, and the event that carries touches.

#include "platform/ui/geometry/Geometry.h"

#include <memory>
#include <vector>

namespace platform::ui {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    Touch(std::weak_ptr<View> view, Point windowLocation, double timestamp, int tapCount = 1)
        : view_(std::move(view)), location_(windowLocation), previous_(windowLocation), timestamp_(timestamp),
          tapCount_(tapCount) {}

    // The view the touch began in (the hit-test view); nullptr when it has gone away.
    std::shared_ptr<View> view() const { return view_.lock(); }
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }

    // The touch's location in `view`'s coordinates (window coordinates for nullptr).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    Point windowLocation() const { return location_; }
    Point previousWindowLocation() const { return previous_; }

    // Used by the touch dispatcher.
    void update(TouchPhase phase, Point windowLocation, double timestamp) {
        phase_ = phase;
        previous_ = location_;
        location_ = windowLocation;
        timestamp_ = timestamp;
    }
    // Another touch of the event changed; this one stays where it was.
    void markStationary() {
        phase_ = TouchPhase::Stationary;
        previous_ = location_;
    }

private:
    std::weak_ptr<View> view_;
    Point location_;
    Point previous_;
    double timestamp_;
    int tapCount_;
    TouchPhase phase_ = TouchPhase::Began;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// A touch event: every touch that is down, and when it happened.
struct Event {
    TouchSet allTouches;
    double timestamp = 0;
};

}  // namespace platform::ui
