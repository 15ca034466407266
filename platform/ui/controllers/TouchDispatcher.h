#pragma once
// Turns touches at window points into responder and gesture-recogniser calls for one view tree (a window).
// On touch down the tree is laid out and hit-tested; the recognisers of the hit view and its ancestors see
// the touch first (deepest first), then the hit view gets touchesBegan. The first recogniser to recognise
// wins (the deeper one when several recognise at once): the others fail and, when it cancels touches in
// view, the hit view gets touchesCancelled. A tap on a control is the control's: tap recognisers of the
// control's ancestors do not take part. A view with exclusive touch (or inside one) shares no touches.

#include "platform/ui/views/GestureRecognizer.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

#include <map>
#include <memory>
#include <vector>

namespace platform::ui {

class TouchDispatcher {
public:
    explicit TouchDispatcher(std::shared_ptr<View> root = nullptr);

    void setRoot(std::shared_ptr<View> root);
    std::shared_ptr<View> root() const { return root_.lock(); }

    // Each returns the view the touch is delivered to (the hit view), nullptr when no view took it.
    std::shared_ptr<View> touchBegan(Point windowPoint, int touchId = 0);
    std::shared_ptr<View> touchMoved(Point windowPoint, int touchId = 0);
    std::shared_ptr<View> touchEnded(Point windowPoint, int touchId = 0);
    std::shared_ptr<View> touchCancelled(int touchId = 0);
    // Down and up at one point.
    std::shared_ptr<View> tap(Point windowPoint);
    // Down at `from`, `steps` moves to `to`, up at `to`; the run loop's clock is not moved.
    std::shared_ptr<View> drag(Point from, Point to, int steps = 5);
    bool isTracking(int touchId = 0) const { return active_.count(touchId) != 0; }

private:
    struct Active {
        std::shared_ptr<Touch> touch;
        std::shared_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool viewCancelled = false;
    };
    // The event of a change of `changed`: every touch that is down (the others stationary).
    Event eventFor(const std::shared_ptr<Touch>& changed, double timestamp);
    void feedRecognizers(Active& active, TouchPhase phase, const Event& event);
    void deliver(Active& active, TouchPhase phase, const Event& event);
    void finish(int touchId);

    std::weak_ptr<View> root_;
    std::map<int, Active> active_;
    int lastTapCount_ = 0;
    double lastTapTime_ = -1;
    Point lastTapPoint_;
};

}  // namespace platform::ui
