#pragma once
// Base of gesture recognisers: attached to a view, fed that view's touches by the touch dispatcher before the
// view sees them, and running their handlers as their state moves on. A recogniser that recognises cancels
// the touches of the hit view (when cancelsTouchesInView) and makes the other recognisers of the touch fail.

#include "platform/foundation/Object.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/views/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizer : public platform::Object {
    PLATFORM_CLASS(GestureRecognizer, Object)
public:
    using Handler = std::function<void(GestureRecognizer& recognizer)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Handler handler);

    // Handlers run when the recogniser begins, changes, ends (recognises) or is cancelled. A target is held
    // weakly; its handler stops running once the target is gone.
    void addAction(Handler handler);
    void addTarget(const std::shared_ptr<platform::Object>& target, Handler handler);
    void removeTarget(const platform::Object* target);

    GestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Disabling cancels a gesture in progress.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<View> view() const;
    // Where the gesture is (the centroid of its touches) in `view`'s coordinates (window for nullptr).
    Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Touch input from the dispatcher.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to Possible once the touches of a gesture are over.
    virtual void reset();
    // Whether the recogniser has recognised (Began, Changed or Ended).
    bool hasRecognized() const;
    // Whether it is done with the current touches (recognised to the end, failed or cancelled).
    bool isFinished() const;

    // Moves to the given state and runs the handlers for the states that report (Began, Changed, Ended,
    // Cancelled). Used by subclasses and by the dispatcher (Failed when another recogniser wins).
    void setState(GestureRecognizerState state);

protected:
    const TouchSet& touches() const { return touches_; }

private:
    friend class View;
    void setView(View* view);

    struct Entry {
        std::weak_ptr<platform::Object> target;
        bool hasTarget = false;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    View* view_ = nullptr;  // weak: cleared by the view when it goes away or removes the recogniser
    TouchSet touches_;
};

}  // namespace platform::ui
