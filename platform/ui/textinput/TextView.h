#pragma once
// A multi-line editable text with a weak delegate that may refuse each edit and hears of every change.
// Text and ranges count UTF-16 code units.

#include "platform/ui/textinput/EditableText.h"
#include "platform/ui/views/View.h"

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

class TextView : public EditableText<View> {
    PLATFORM_CLASS(TextView, View)
public:
    TextView();
    explicit TextView(const Rect& frame);

    // text(), setText() (without textViewDidChange), font, text colour, alignment, keyboard and return key:
    // EditableText.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    // Space between the bounds and the text (default 8 top and bottom, 5 left and right).
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset) {
        inset_ = inset;
        setNeedsDisplay();
    }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    // TextInput (typing, deleting and replaceRange: EditableText, refused while not editable; an accepted
    // edit calls textViewDidChange): a return inserts a line break.
    bool returnKeyPressed() override;

    Size sizeThatFits(Size size) const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<std::string> displayedText() const override;

protected:
    void didResignFirstResponder() override;
    bool shouldChangeText(TextRange range, const std::string& replacement) override;
    void didEditText() override;

private:
    // The text laid out as drawn, `width` wide.
    TextLayout textLayout(double width) const;

    bool editable_ = true;
    EdgeInsets inset_{8, 5, 8, 5};
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace platform::ui
