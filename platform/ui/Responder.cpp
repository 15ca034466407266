#include "platform/ui/Responder.h"

#include "platform/ui/Keyboard.h"

namespace platform::ui {

bool Responder::isFirstResponder() const { return Keyboard::shared().firstResponder_.lock().get() == this; }

std::shared_ptr<Responder> Responder::currentFirstResponder() { return Keyboard::shared().firstResponder_.lock(); }

bool Responder::becomeFirstResponder() {
    auto& keyboard = Keyboard::shared();
    const auto current = keyboard.firstResponder_.lock();
    if (current.get() == this) return true;
    if (!canBecomeFirstResponder()) return false;
    const auto self = std::static_pointer_cast<Responder>(weak_from_this().lock());
    if (!self) return false;
    if (current && !current->resignFirstResponder()) return false;
    keyboard.firstResponder_ = self;
    didBecomeFirstResponder();
    keyboard.focusDidChange(current);
    return true;
}

bool Responder::resignFirstResponder() {
    auto& keyboard = Keyboard::shared();
    if (keyboard.firstResponder_.lock().get() != this) return true;
    if (!canResignFirstResponder()) return false;
    const auto self = std::static_pointer_cast<Responder>(weak_from_this().lock());
    keyboard.firstResponder_.reset();
    didResignFirstResponder();
    // When another responder takes over, it tells the keyboard itself.
    keyboard.focusDidChange(self);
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
