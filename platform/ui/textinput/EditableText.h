#pragma once
// What text fields and text views share: the text and its selection (UTF-16 code units), font, colour,
// alignment, keyboard settings, the editing flag, and the one edit every keyboard action comes down to:
// replacing a range once the view's delegate agrees. `Base` is the view class the editable text derives from
// (View or Control); the derived class answers the veto and announces accepted edits.

#include "platform/ui/controls/Control.h"
#include "platform/ui/textinput/TextInput.h"
#include "platform/ui/views/View.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <string>
#include <utility>

namespace platform::ui {

template <class Base>
class EditableText : public Base, public TextInput {
public:
    const std::string& text() const { return text_; }
    // Sets the text without asking the delegate and without change notifications; the caret moves to the end.
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    KeyboardType keyboardType() const override { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool isEditing() const { return editing_; }

    // TextInput.
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    bool deleteForward() override;
    void moveCaret(CaretMove move) override;
    bool hasText() const override { return !text_.empty(); }
    TextRange selectedRange() const override { return selection_; }
    void setSelectedRange(TextRange range) override;
    // Replaces `range` (clamped to the text) with `replacement` after asking the delegate; the caret moves
    // after the replacement. False when the edit was refused.
    bool replaceRange(TextRange range, const std::string& replacement);

protected:
    template <class... Args>
    explicit EditableText(Font font, Args&&... args) : Base(std::forward<Args>(args)...), font_(std::move(font)) {}

    // The veto of an edit, with the range already clamped to the text.
    virtual bool shouldChangeText(TextRange range, const std::string& replacement) = 0;
    // After every change of the text, set or edited (before an edit's announcement).
    virtual void textDidChange() {}
    // Announces an accepted edit.
    virtual void didEditText() = 0;

    void setEditing(bool editing) { editing_ = editing; }
    void moveCaretToEnd();
    // Where the caret is drawn: the caret's UTF-8 byte offset in `shown` (the text as drawn, `bulletBytes` bytes a
    // character when each character is drawn as one bullet, 0 when drawn as it is); and back, the UTF-16
    // offset of byte offset `index` of `shown`.
    std::size_t caretByteOffset(std::size_t bulletBytes) const;
    std::size_t utf16OffsetOfShownByte(const std::string& shown, std::size_t index, std::size_t bulletBytes) const;
    // Draws the caret at `caret` (from TextLayout::caretRect, moved into the view) when it shows now.
    void drawCaret(Painter& painter, const Rect& caret) const;

private:
    std::string text_;
    Font font_;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool editing_ = false;
    TextRange selection_;
};

extern template class EditableText<View>;
extern template class EditableText<Control>;

}  // namespace platform::ui
