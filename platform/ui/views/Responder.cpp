#include "platform/ui/views/Responder.h"

#include "platform/foundation/Environment.h"

namespace platform::ui {

namespace {

// The environment's first responder, held weakly, and who hears of its changes (the keyboard, when there is one).
struct FirstResponderSlot {
    std::weak_ptr<Responder> responder;
    Responder::FirstResponderDidChange didChange;
};

FirstResponderSlot& slot() { return Environment::current().get<FirstResponderSlot>(); }

void tellChange(const std::shared_ptr<Responder>& previous) {
    // A copy: the handler may replace itself.
    if (const auto handler = slot().didChange) handler(previous);
}

}  // namespace

bool Responder::isFirstResponder() const { return slot().responder.lock().get() == this; }

std::shared_ptr<Responder> Responder::currentFirstResponder() { return slot().responder.lock(); }

void Responder::setFirstResponderDidChange(FirstResponderDidChange handler) {
    // While the environment ends, a slot already gone has no handler left to replace.
    if (auto* s = Environment::current().getUnlessEnding<FirstResponderSlot>()) s->didChange = std::move(handler);
}

void Responder::forgetFirstResponder() { slot().responder.reset(); }

bool Responder::becomeFirstResponder() {
    const auto current = slot().responder.lock();
    if (current.get() == this) return true;
    if (!canBecomeFirstResponder()) return false;
    const auto self = std::static_pointer_cast<Responder>(weak_from_this().lock());
    if (!self) return false;
    if (current && !current->resignFirstResponder()) return false;
    slot().responder = self;
    didBecomeFirstResponder();
    tellChange(current);
    return true;
}

bool Responder::resignFirstResponder() {
    if (slot().responder.lock().get() != this) return true;
    if (!canResignFirstResponder()) return false;
    const auto self = std::static_pointer_cast<Responder>(weak_from_this().lock());
    slot().responder.reset();
    didResignFirstResponder();
    // When another responder takes over, it tells the keyboard itself.
    tellChange(self);
    return true;
}

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace platform::ui
