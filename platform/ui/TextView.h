#pragma once
// A multi-line editable text with a weak delegate that may refuse each edit and hears of every change.
// Text and ranges count UTF-16 code units.

#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*textView*/) {}
    // Whether the text in `range` (UTF-16) may be replaced by `replacementText`.
    virtual bool textView(TextView& /*textView*/, TextRange /*shouldChangeTextInRange*/,
                          const std::string& /*replacementText*/) {
        return true;
    }
    // After each accepted edit made through the keyboard.
    virtual void textViewDidChange(TextView& /*textView*/) {}
};

class TextView : public View, public TextInput {
    PLATFORM_CLASS(TextView, View)
public:
    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const { return text_; }
    // Sets the text without asking the delegate and without textViewDidChange.
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    KeyboardType keyboardType() const override { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    // Space between the bounds and the text (default 8 top and bottom, 5 left and right).
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) { inset_ = inset; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isEditing() const { return editing_; }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    bool resignFirstResponder() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    // TextInput: a return inserts a line break.
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    bool returnKeyPressed() override;
    bool hasText() const override { return !text_.empty(); }
    TextRange selectedRange() const override { return selection_; }
    void setSelectedRange(TextRange range) override;
    bool replaceRange(TextRange range, const std::string& replacement);

    Size sizeThatFits(Size size) const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<std::string> displayedText() const override;

protected:
    void didResignFirstResponder() override;

private:
    std::string text_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    EdgeInsets inset_{8, 5, 8, 5};
    std::weak_ptr<TextViewDelegate> delegate_;
    bool editing_ = false;
    TextRange selection_;
};

}  // namespace platform::ui
