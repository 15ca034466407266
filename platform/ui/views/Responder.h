#pragma once
// Base of everything that takes part in event handling: views and view controllers.
// Touches not handled are passed to nextResponder(); the first responder receives keyboard input.

#include "platform/foundation/Object.h"
#include "platform/ui/views/Touch.h"

#include <functional>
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
    // Told after each change of the first responder, with the one before (the keyboard restarts its caret then).
    // One per environment; an empty function removes it.
    using FirstResponderDidChange = std::function<void(const std::shared_ptr<Responder>& previous)>;
    static void setFirstResponderDidChange(FirstResponderDidChange handler);

    // Touch handling; by default each is passed to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

protected:
    // Called once this responder has become or stopped being the first responder.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
    // Forgets the first responder without asking it or telling anyone (a forced end of editing).
    static void forgetFirstResponder();
};

}  // namespace platform::ui
