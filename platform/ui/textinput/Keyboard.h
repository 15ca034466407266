#pragma once
// The on-screen keyboard stand-in: shown while a text input is the first responder, it types, deletes and
// pastes into it. Every edit goes through the input's delegate, which may refuse it.
// In the desktop window it also takes the keys a desktop has (Tab, arrows, Home, End, Delete, Escape) and
// keeps a blinking caret in the focused input; headless the caret stays off, so snapshots never show it.

#include "platform/ui/views/ModalKeyAnswering.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/textinput/TextInput.h"

#include <memory>
#include <string>

namespace platform {
class Timer;
}

namespace platform::ui {

class View;

// Keys of a desktop keyboard beyond typed text.
enum class KeyboardKey { Return, Escape, Tab, BackTab, Left, Right, Home, End, Backspace, Delete };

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
    // The return key; false when nothing took it (a field without a return action keeps focus and text).
    bool pressReturn();
    // Resigns the first responder (the keyboard's dismiss key).
    bool dismiss();
    // The keyboard's height in points when visible (0 otherwise).
    double height() const;

    // A desktop key. The modal view on screen, when there is one, takes Escape and Enter and swallows the rest.
    // Otherwise: Return is the return key; Escape dismisses the keyboard; Tab and BackTab move the focus to the
    // next or previous field of the key window (reading order, wrapping round); the arrows, Home and End move
    // the caret; Backspace and Delete delete before and after it. False when nothing took the key.
    bool pressKey(KeyboardKey key);
    // The modal view on screen that answers keys, if any: the alert on screen, else the frontmost visible one
    // in the key window.
    std::shared_ptr<ModalKeyAnswering> modalKeyTarget() const;
    // Moves the focus to the next (or previous) field of the key window; false when there is none to take it.
    bool focusNextField(bool backward = false);

    // The blinking caret: on only where the window host turns it on.
    static constexpr double kCaretBlinkInterval = 0.5;
    void setShowsCaret(bool shows);
    bool showsCaret() const { return showsCaret_; }
    // Whether the caret is drawn in `responder` now: the caret is on, `responder` is the first responder, and
    // the blink is in its visible half.
    bool isCaretVisibleIn(const Responder& responder) const;
    // The first responder's caret moved or its text changed: the caret shows solid and blinks again from now.
    void caretDidMove();

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    // One per environment: use shared().
    Keyboard();
    ~Keyboard();

private:
    // The first responder changed from `previous`: the caret leaves it and starts in the new one.
    void focusDidChange(const std::shared_ptr<Responder>& previous);
    void restartBlink();
    void stopBlink();
    void markCaretHolder() const;

    bool showsCaret_ = false;
    bool caretOn_ = false;
    std::shared_ptr<Timer> blinkTimer_;
};

}  // namespace platform::ui
