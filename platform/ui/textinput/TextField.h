#pragma once
// A one-line editable text: placeholder, font and colour, border styles, secure entry (drawn as bullets),
// a clear button while editing, a left view, and a weak delegate that may refuse each edit.
// Text and ranges count UTF-16 code units.

#include "platform/ui/controls/Control.h"
#include "platform/ui/textinput/EditableText.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class Button;
class TextField;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// Optional delegate calls: each default keeps the platform's behaviour when the delegate does not answer.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
    virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
    // Whether the text in `range` (UTF-16) may be replaced by `replacementString` (empty for a deletion).
    virtual bool textField(TextField& /*textField*/, TextRange /*shouldChangeCharactersInRange*/,
                           const std::string& /*replacementString*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& /*textField*/) { return true; }
    // Whether the return key ends editing. A delegate that does not answer (none) sets no return action: unless the
    // field has a target for the did-end-on-exit event, the return key then changes nothing.
    virtual std::optional<bool> textFieldShouldReturn(TextField& /*textField*/) { return std::nullopt; }
};

class TextField : public EditableText<Control> {
    PLATFORM_CLASS(TextField, Control)
public:
    TextField();
    explicit TextField(const Rect& frame);
    ~TextField() override;

    // text(), setText() (no events), font, text colour, alignment, keyboard and return key: EditableText.
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    const Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Color& color) {
        placeholderColor_ = color;
        setNeedsDisplay();
    }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) {
        secure_ = secure;
        setNeedsDisplay();
    }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    // The clear button (a subview, shown by the clear-button mode while there is text).
    std::shared_ptr<Button> clearButton() const { return clearButton_; }
    bool isClearButtonVisible() const;
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // The clear button's action: asks textFieldShouldClear, then empties the text (editing-changed event).
    bool clearText();

    // Geometry of the parts in bounds coordinates.
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;
    // What is drawn for the text: bullets for secure entry.
    std::string displayedTextContent() const;

    // Responder: a tap makes the field the first responder (when enabled).
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    // TextInput (typing, deleting and replaceRange: EditableText; an accepted edit sends editing-changed).
    // The return key: where the field has a return action (a delegate answering textFieldShouldReturn, or a target
    // for did-end-on-exit) and the delegate agrees, it sends did-end-on-exit and ends editing; without one it does
    // nothing (false), so focus and text stay as they are.
    bool returnKeyPressed() override;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<std::string> displayedText() const override;

protected:
    void didResignFirstResponder() override;
    bool shouldChangeText(TextRange range, const std::string& replacement) override;
    void textDidChange() override;
    void didEditText() override;

private:
    bool viewModeShows(TextFieldViewMode mode) const;
    // The caret is drawn (blinking) while the field is edited in the desktop window.
    bool showsCaretFrame() const;
    // The displayed text laid out in the text rect `rect`.
    TextLayout textLayout(const Rect& rect) const;
    // How far the text is drawn scrolled left so that the caret stays inside `rect`.
    double scrollOffset(const TextLayout& layout, const Rect& rect) const;
    // Puts the caret at the character boundary nearest to `point` (bounds coordinates) of the text drawn
    // scrolled by `offset`.
    void placeCaretAt(Point point, double offset);
    // Puts `view` in the left or right view's place (a subview), taking the old one out.
    void replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);

    std::string placeholder_;
    Color placeholderColor_ = Color::white(0.7);
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool secure_ = false;
    bool clearsOnBeginEditing_ = false;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<Button> clearButton_;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace platform::ui
