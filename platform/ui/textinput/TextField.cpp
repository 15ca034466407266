/*
 * Implements the one-line field on top of EditableText<Control>: it owns a clear button and
 * optional left and right side views, works out their frames and the text rect from the border
 * style and view modes, and draws the border, the placeholder or the text (bullets when secure)
 * and a caret. The text scrolls left so the caret stays in sight. Focus changes ask the weak
 * delegate first, then set the editing state, tell the delegate and send control events. Each edit
 * is offered to the delegate through shouldChangeText, and each text change redoes layout so the
 * clear button can appear or hide.
 */
#include "platform/ui/textinput/TextField.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/text/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// The clear button is 19 points square and sits 5 points in from the right edge: in bounds 200
// wide and 30 high it lands at x = 200 - 5 - 19 = 176, y = 15 - 9.5 = 5.5.
constexpr double clearButtonSize = 19;
constexpr double clearButtonMargin = 5;

// The clear button: a grey circle with a white cross.
class ClearButton : public Button {
public:
    ClearButton() : Button(ButtonType::Custom) {}
    void draw(Painter& painter, const Rect& bounds) const override {
        // The circle is the button's shorter side less 5, so the 19-point button draws a 14-point
        // circle; a button too small for any circle draws nothing.
        const double d = std::min(bounds.width(), bounds.height()) - 5;
        if (d <= 0) return;
        const Rect circle{bounds.midX() - d / 2, bounds.midY() - d / 2, d, d};
        // Highlighted (pressed), the circle is drawn a darker grey.
        painter.fillPath(Path::ovalIn(circle), Color::white(isHighlighted() ? 0.45 : 0.7));
        Path cross;
        // Each arm of the cross reaches 22% of the diameter from the centre, about 3.1 points for
        // a 14-point circle.
        const double k = d * 0.22;
        cross.moveTo({circle.midX() - k, circle.midY() - k});
        cross.lineTo({circle.midX() + k, circle.midY() + k});
        cross.moveTo({circle.midX() + k, circle.midY() - k});
        cross.lineTo({circle.midX() - k, circle.midY() + k});
        painter.strokePath(cross, 1.5, Color::white());
    }
};

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): a two-byte character counts
// once.
std::size_t codePointCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// UTF-8 bytes of the bullet that secure entry draws for each character.
constexpr std::size_t kBulletBytes = sizeof("\u2022") - 1;

// One bullet per code point, so secure text shows as many bullets as it has characters, not bytes.
std::string bullets(std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) s += "\u2022";
    return s;
}

}  // namespace

// The clear button starts hidden; layoutSubviews alone decides when it shows.
TextField::TextField() : EditableText(Font::systemFont(17)) {
    auto clear = std::make_shared<ClearButton>();
    clear->setHidden(true);
    // The action captures nothing and finds its field through the superview when it fires, so the
    // button holds no reference to the field that owns it.
    clear->addAction(
        [](Control& sender) {
            // The field owns its clear button; a button outliving its field has no superview.
            if (auto* field = dynamic_cast<TextField*>(sender.superviewPointer())) field->clearText();
        },
        ControlEventTouchUpInside);
    clearButton_ = clear;
    addSubview(clear);
}

// Delegates to the default constructor so the clear button exists before the frame is set.
TextField::TextField(const Rect& frame) : TextField() { setFrame(frame); }

TextField::~TextField() = default;

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    // An empty field sizes itself by its placeholder, so its intrinsic size changes with it.
    invalidateIntrinsicContentSize();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    // A rounded-rectangle field has a white background of its own.
    if (style == TextBorderStyle::RoundedRect && !backgroundColor()) setBackgroundColor(Color::white());
    setNeedsLayout();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsLayout();
}

// Setting the same view does nothing; a null view just takes the old one out.
void TextField::replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    if (slot == view) return;
    if (slot) slot->removeFromSuperview();
    slot = std::move(view);
    if (slot) addSubview(slot);
    setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view) { replaceSideView(leftView_, std::move(view)); }

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) { replaceSideView(rightView_, std::move(view)); }

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    setNeedsLayout();
}

// WhileEditing and UnlessEditing follow isEditing(), so side views and the clear button change
// when focus comes or goes (both focus paths call setNeedsLayout).
bool TextField::viewModeShows(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::WhileEditing: return isEditing();
        case TextFieldViewMode::UnlessEditing: return !isEditing();
        case TextFieldViewMode::Always: return true;
    }
    return false;
}

// With text present, the mode decides; with no text, the button never shows.
bool TextField::isClearButtonVisible() const { return hasText() && viewModeShows(clearButtonMode_); }

bool TextField::clearText() {
    // A refusal leaves the text as it is and returns false.
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
    const bool changed = hasText();
    // setText sends no events, so editing-changed is sent here, and only when there was text to
    // clear; clearing an empty field still returns true.
    setText(std::string());
    if (changed) sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

// ---- Geometry ----

Rect TextField::textRectForBounds(const Rect& bounds) const {
    // Inset per border style: none 0, line and bezel 2, rounded rectangle 7. Example: a rounded
    // field 200 wide with a 20-wide left view shown and the clear button visible gives left =
    // max(7, 20) = 20 and right = min(193, 176) = 176, so the text rect is 156 wide.
    double inset = 0;
    switch (borderStyle_) {
        case TextBorderStyle::None: inset = 0; break;
        case TextBorderStyle::Line:
        case TextBorderStyle::Bezel: inset = 2; break;
        case TextBorderStyle::RoundedRect: inset = 7; break;
    }
    double left = bounds.minX() + inset;
    double right = bounds.maxX() - inset;
    if (leftView_ && viewModeShows(leftViewMode_)) left = std::max(left, leftViewRectForBounds(bounds).maxX());
    // A shown right view takes the clear button's place, matching layoutSubviews, which hides the
    // button in that case.
    if (rightView_ && viewModeShows(rightViewMode_)) right = std::min(right, rightViewRectForBounds(bounds).minX());
    else if (isClearButtonVisible()) right = std::min(right, clearButtonRectForBounds(bounds).minX());
    // The width never goes below 0; draw gives up on a zero-width rect.
    return {left, bounds.minY(), std::max(0.0, right - left), bounds.height()};
}

Rect TextField::placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

Rect TextField::editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

// The rect holds whether or not the button is visible; textRectForBounds only uses it when the
// button shows.
Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
    return {bounds.maxX() - clearButtonMargin - clearButtonSize, bounds.midY() - clearButtonSize / 2, clearButtonSize,
            clearButtonSize};
}

// Side views keep their own size, sit flush at their edge with no border inset and are centred
// vertically.
Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
    if (!leftView_) return {};
    const Size size = leftView_->bounds().size;
    return {bounds.minX(), bounds.midY() - size.height / 2, size.width, size.height};
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
    if (!rightView_) return {};
    const Size size = rightView_->bounds().size;
    return {bounds.maxX() - size.width, bounds.midY() - size.height / 2, size.width, size.height};
}

std::string TextField::displayedTextContent() const { return secure_ ? bullets(codePointCount(text())) : text(); }

void TextField::layoutSubviews() {
    const Rect b = bounds();
    // Bringing the clear button to the front keeps side views added after it from covering it.
    clearButton_->setHidden(!isClearButtonVisible() || (rightView_ && viewModeShows(rightViewMode_)));
    clearButton_->setFrame(clearButtonRectForBounds(b));
    bringSubviewToFront(clearButton_);
    if (leftView_) {
        leftView_->setHidden(!viewModeShows(leftViewMode_));
        leftView_->setFrame(leftViewRectForBounds(b));
    }
    if (rightView_) {
        rightView_->setHidden(!viewModeShows(rightViewMode_));
        rightView_->setFrame(rightViewRectForBounds(b));
    }
}

// The proposed size is ignored. Width is the text (or placeholder) width plus a shown left view
// plus both insets (14 for a rounded rectangle, 4 for line or bezel, 0 for none); height is one
// line plus 12 for a rounded rectangle. A 100-point text in a rounded field gives a width of 114.
Size TextField::sizeThatFits(Size /*size*/) const {
    const std::string& shown = hasText() ? text() : placeholder_;
    // Secure text is measured as its bullets; the placeholder is measured as written.
    double width = TextMeasure::width(secure_ && hasText() ? displayedTextContent() : shown, font());
    if (leftView_ && viewModeShows(leftViewMode_)) width += leftView_->bounds().width();
    const double inset = borderStyle_ == TextBorderStyle::RoundedRect ? 14 : (borderStyle_ == TextBorderStyle::None ? 0 : 4);
    return {std::ceil(width + inset), std::ceil(font().lineHeight() + (borderStyle_ == TextBorderStyle::RoundedRect ? 12 : 0))};
}

Size TextField::intrinsicContentSize() const { return sizeThatFits({}); }

void TextField::draw(Painter& painter, const Rect& bounds) const {
    switch (borderStyle_) {
        case TextBorderStyle::None: break;
        // Strokes are inset by half their width so the line falls inside the bounds.
        case TextBorderStyle::Line: painter.strokeRect(bounds.insetBy(0.5, 0.5), 1, Color::black()); break;
        case TextBorderStyle::Bezel: painter.strokeRect(bounds.insetBy(0.5, 0.5), 1, Color::gray()); break;
        case TextBorderStyle::RoundedRect:
            painter.strokeRoundedRect(bounds.insetBy(0.25, 0.25), 5, 0.5, Color::white(0.8));
            break;
    }
    // The placeholder shows whenever there is no text, also while editing.
    const bool showsPlaceholder = !hasText();
    const std::string content = showsPlaceholder ? placeholder_ : displayedTextContent();
    const bool caret = showsCaretFrame();
    // With nothing to draw and no caret, only the border is drawn.
    if (content.empty() && !caret) return;
    const Rect rect = showsPlaceholder ? placeholderRectForBounds(bounds) : textRectForBounds(bounds);
    if (rect.width() <= 0) return;
    // The real text's layout is built even while the placeholder shows, because the caret and the
    // scroll offset are measured in it.
    const TextLayout shown = textLayout(rect);
    const double offset = scrollOffset(shown, rect);
    if (!content.empty()) {
        // The placeholder gets its own layout so its width does not feed the caret or the
        // scrolling.
        const TextLayout layout =
            showsPlaceholder ? TextLayout::create(content, font(), rect.width(), 1, textAlignment(), LineBreakMode::Clip)
                             : shown;
        // Centres the one line vertically in the text rect.
        const double y = rect.y() + (rect.height() - layout.size().height) / 2;
        painter.save();
        painter.clipToRect(rect);
        // Text is drawn shifted left by the scroll offset and clipped to the text rect.
        painter.drawText(layout, {rect.x() - offset, y}, showsPlaceholder ? placeholderColor_ : textColor());
        painter.restore();
    }
    if (caret) {
        // In secure entry the layout holds bullets, so the caret is measured in bullet bytes; the
        // caret is drawn with zero width and centred vertically on the rect.
        const Rect at = shown.caretRect(caretByteOffset(secure_ ? kBulletBytes : 0));
        drawCaret(painter, {rect.x() + at.x() - offset, rect.midY() - at.height() / 2, 0, at.height()});
    }
}

// Only the first responder with the keyboard's caret turned on (desktop window) shows a caret;
// headless it never does.
bool TextField::showsCaretFrame() const { return isFirstResponder() && Keyboard::shared().showsCaret(); }

TextLayout TextField::textLayout(const Rect& rect) const {
    // One line, clipped rather than wrapped, as drawn.
    return TextLayout::create(displayedTextContent(), font(), rect.width(), 1, textAlignment(), LineBreakMode::Clip);
}

double TextField::scrollOffset(const TextLayout& layout, const Rect& rect) const {
    // Only a field being edited in the window scrolls, so that the caret stays in sight.
    if (!showsCaretFrame()) return 0;
    const double caretX = layout.caretRect(caretByteOffset(secure_ ? kBulletBytes : 0)).x();
    // The caret is kept 2 points inside the right edge: a caret at x 250 in a 200-wide rect gives
    // 250 - 200 + 2 = 52; a caret already in sight gives 0, so the text never scrolls right of its
    // start.
    return std::max(0.0, caretX - rect.width() + 2);
}

void TextField::placeCaretAt(Point point, double offset) {
    const Rect rect = textRectForBounds(bounds());
    const TextLayout layout = textLayout(rect);
    // The point is moved into layout coordinates by taking off the rect's x and adding back the
    // scroll; y is the middle of the single line.
    const std::size_t index = layout.indexAtPoint({point.x - rect.x() + offset, layout.size().height / 2});
    // The layout index is a byte offset into the drawn text and is turned into the UTF-16 offset
    // the selection counts in.
    setSelectedRange({utf16OffsetOfShownByte(layout.text(), index, secure_ ? kBulletBytes : 0), 0});
}

std::optional<std::string> TextField::displayedText() const {
    if (hasText()) return displayedTextContent();
    // An empty placeholder counts as nothing shown.
    if (!placeholder_.empty()) return placeholder_;
    return std::nullopt;
}

// ---- Responder ----

bool TextField::canBecomeFirstResponder() const { return isEnabled(); }

// Order matters: the delegate may refuse before anything changes, the keyboard exists before focus
// moves, and editing begins only once the responder change has gone through.
bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    Keyboard::shared();  // up before the focus moves, so that it hears of the change
    if (!Responder::becomeFirstResponder()) return false;
    setEditing(true);
    // Clearing on begin uses setText, so it sends no editing-changed event.
    if (clearsOnBeginEditing_ && hasText()) setText(std::string());
    moveCaretToEnd();
    setNeedsLayout();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    // A field that is not the first responder resigns at once, without asking the delegate.
    if (!isFirstResponder()) return true;
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    return Responder::resignFirstResponder();
}

void TextField::didResignFirstResponder() {
    // The strong reference keeps the field alive while the delegate and actions run, since they
    // may drop the last other reference.
    const auto keep = sharedFromThis();
    setEditing(false);
    setNeedsLayout();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
    const auto keep = sharedFromThis();
    // Where the text stood when it was clicked: a field not yet being edited shows no scrolling.
    const Rect rect = textRectForBounds(bounds());
    // The offset is taken before the field becomes first responder, because that moves the caret
    // to the end and would change the scroll.
    const double offset = hasText() ? scrollOffset(textLayout(rect), rect) : 0;
    Control::touchesEnded(touches, event);
    if (touches.empty() || !isEnabled()) return;
    const Point point = touches.front()->locationInView(this);
    // A touch lifted outside the field, or a refused focus, stops here.
    if (!pointInside(point) || !becomeFirstResponder()) return;
    // With a desktop's pointer the caret goes where the click was.
    if (Keyboard::shared().showsCaret() && hasText()) placeCaretAt(point, offset);
}

// ---- Editing ----

bool TextField::shouldChangeText(TextRange range, const std::string& replacement) {
    const auto d = delegate();
    // With no delegate every edit is accepted.
    return !d || d->textField(*this, range, replacement);
}

// The clear button shows while there is text.
void TextField::textDidChange() { setNeedsLayout(); }

// Sent only after an edit was accepted.
void TextField::didEditText() { sendActionsForControlEvents(ControlEventEditingChanged); }

bool TextField::returnKeyPressed() {
    // The strong reference keeps the field alive through the delegate and the actions it calls.
    const auto keep = sharedFromThis();
    const auto d = delegate();
    const std::optional<bool> answer = d ? d->textFieldShouldReturn(*this) : std::nullopt;
    // Without a return action the key changes nothing, as on the phone: the field keeps the focus and its text.
    if (!answer && actionCount(ControlEventEditingDidEndOnExit) == 0) return false;
    // A delegate answering false refuses the key outright, even where the field has
    // did-end-on-exit targets.
    if (answer == false) return false;
    // Reached when the delegate said yes, or did not answer but the field has a did-end-on-exit
    // target.
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    // Unless the delegate or an action moved the focus on (to the next field), the return key ends editing.
    if (isFirstResponder()) resignFirstResponder();
    return true;
}

}  // namespace platform::ui
