/*
 * Implements the multi-line view on top of EditableText<View>. Focus changes ask the weak
 * delegate, set the editing state, move the caret to the end and tell the delegate. Edits are
 * refused while the view is not editable, are then offered to the delegate, and each accepted one
 * calls textViewDidChange. Drawing and click-to-caret share one word-wrapped layout inside the
 * container inset, so a click maps to the character drawn under it.
 */
#include "platform/ui/textinput/TextView.h"

#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/graphics/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// Text views default to a 12-point system font, smaller than a field's 17.
TextView::TextView() : EditableText(Font::systemFont(12)) {}

TextView::TextView(const Rect& frame) : EditableText(Font::systemFont(12), frame) {}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    // Turning editing off also tries to end editing; either way shouldChangeText refuses edits
    // while not editable.
    if (!editable && isFirstResponder()) resignFirstResponder();
}

// The same order as a field's: the delegate first, the keyboard up before focus moves, but with no
// clear-on-begin and no control events.
bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    Keyboard::shared();  // up before the focus moves, so that it hears of the change
    if (!Responder::becomeFirstResponder()) return false;
    setEditing(true);
    moveCaretToEnd();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    return Responder::resignFirstResponder();
}

void TextView::didResignFirstResponder() {
    const auto keep = sharedFromThis();
    setEditing(false);
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
    // A view that is not editable ignores taps entirely.
    if (touches.empty() || !editable_) return;
    const Point point = touches.front()->locationInView(this);
    if (!pointInside(point) || !becomeFirstResponder()) return;
    // With a desktop's pointer the caret goes where the click was.
    if (Keyboard::shared().showsCaret() && hasText()) {
        const Rect r = bounds().inset(inset_);
        const TextLayout layout = textLayout(r.width());
        // The point is taken relative to the inset text rect so it matches where draw puts the
        // text.
        const std::size_t index = layout.indexAtPoint({point.x - r.x(), point.y - r.y()});
        setSelectedRange({utf16OffsetOfShownByte(layout.text(), index, 0), 0});
    }
}

TextLayout TextView::textLayout(double width) const {
    return TextLayout::create(text(), font(), width, 0, textAlignment(), LineBreakMode::WordWrap);
}

bool TextView::shouldChangeText(TextRange range, const std::string& replacement) {
    if (!editable_) return false;
    const auto d = delegate();
    return !d || d->textView(*this, range, replacement);
}

void TextView::didEditText() {
    if (auto d = delegate()) d->textViewDidChange(*this);
}

// A return is an ordinary edit, so the delegate can refuse the line break; the result is the
// edit's.
bool TextView::returnKeyPressed() { return insertText("\n"); }

Size TextView::sizeThatFits(Size size) const {
    // Horizontal insets come off the proposed width, never below 0; with no width left the text is
    // laid out unconstrained and its own width plus the insets is reported.
    const double width = std::max(0.0, size.width - inset_.left - inset_.right);
    // Empty text is measured as one space, so an empty view is one line high: line height plus 16
    // with the default insets.
    const std::string measured = hasText() ? text() : std::string(" ");
    const TextLayout layout = TextLayout::create(measured, font(), width > 0 ? width : -1, 0, textAlignment());
    return {size.width > 0 ? size.width : std::ceil(layout.size().width + inset_.left + inset_.right),
            std::ceil(layout.size().height + inset_.top + inset_.bottom)};
}

void TextView::draw(Painter& painter, const Rect& bounds) const {
    const bool caret = isFirstResponder() && Keyboard::shared().showsCaret();
    if (!hasText() && !caret) return;
    const Rect r = bounds.inset(inset_);
    if (r.width() <= 0) return;
    const TextLayout layout = textLayout(r.width());
    painter.save();
    // Clipping is to the full bounds, not the inset rect; the text is drawn from the inset origin.
    painter.clipToRect(bounds);
    if (hasText()) painter.drawText(layout, r.origin, textColor());
    if (caret) drawCaret(painter, layout.caretRect(caretByteOffset(0)).offsetBy(r.x(), r.y()));
    painter.restore();
}

std::optional<std::string> TextView::displayedText() const {
    if (!hasText()) return std::nullopt;
    return text();
}

}  // namespace platform::ui
