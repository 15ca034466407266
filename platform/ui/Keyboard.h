#pragma once
// The on-screen keyboard stand-in: shown while a text input is the first responder, it types, deletes and
// pastes into it. Every edit goes through the input's delegate, which may refuse it.

#include "platform/ui/Responder.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <string>

namespace platform::ui {

class Keyboard {
public:
    static Keyboard& shared();

    // Whether a text input is the first responder (the keyboard is up).
    bool isVisible() const;
    // The first responder, when it is a text input.
    std::shared_ptr<Responder> target() const;
    TextInput* input() const;

    // Types `text` one character (code point) at a time, each a separate edit; returns how many were taken.
    std::size_t type(const std::string& text);
    // One backspace; false when nothing happened.
    bool deleteBackward();
    // Inserts `text` as one edit: accepted or refused whole.
    bool paste(const std::string& text);
    // The return key.
    bool pressReturn();
    // Resigns the first responder (the keyboard's dismiss key).
    bool dismiss();
    // The keyboard's height in points when visible (0 otherwise).
    double height() const;

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    // One per environment: use shared().
    Keyboard() = default;

private:
    friend class Responder;
    friend class View;
    std::weak_ptr<Responder> firstResponder_;
};

}  // namespace platform::ui
