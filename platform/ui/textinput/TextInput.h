#pragma once
// What the keyboard types into: implemented by text fields and text views. Each edit is offered to the
// view's delegate first and may be refused.

#include "platform/ui/textinput/TextRange.h"

#include <string>

namespace platform::ui {

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
};

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

// Where a desktop key moves the caret: one character left or right (a selection collapses to its edge
// instead), or to the start or end of the caret's line.
enum class CaretMove { Left, Right, LineStart, LineEnd };

class TextInput {
public:
    virtual ~TextInput() = default;
    // Replaces the selection (the caret: an empty selection) with `text`; false when the edit was refused.
    virtual bool insertText(const std::string& text) = 0;
    // Deletes the selection, or the character before the caret (a surrogate pair as a whole); false when
    // refused or there was nothing to delete.
    virtual bool deleteBackward() = 0;
    // Deletes the selection, or the character after the caret (a surrogate pair as a whole); false when
    // refused or there was nothing to delete.
    virtual bool deleteForward() = 0;
    // Moves the caret, collapsing the selection; no edit.
    virtual void moveCaret(CaretMove move) = 0;
    // The return key; true when the view handled it.
    virtual bool returnKeyPressed() = 0;
    virtual bool hasText() const = 0;
    virtual KeyboardType keyboardType() const = 0;
    // Current selection (UTF-16); the caret is an empty selection.
    virtual TextRange selectedRange() const = 0;
    virtual void setSelectedRange(TextRange range) = 0;
};

}  // namespace platform::ui
