#pragma once
// Base of everything that takes part in event handling: views and view controllers.
// Touches not handled are passed to nextResponder(); the first responder receives keyboard input.

#include "platform/foundation/Object.h"
#include "platform/ui/Touch.h"

#include <memory>

namespace platform::ui {

class Responder : public platform::Object {
    PLATFORM_CLASS(Responder, Object)
public:
    // The next responder in the chain (a view's superview or owning controller; a controller's view's superview).
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    // First responder. Only responders that can become first responder take it (text fields and text views);
    // becoming first responder resigns the current one first, which may refuse.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // The responder that currently receives keyboard input, if any.
    static std::shared_ptr<Responder> currentFirstResponder();

    // Touch handling; by default each is passed to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

protected:
    // Called once this responder has become or stopped being the first responder.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

}  // namespace platform::ui
