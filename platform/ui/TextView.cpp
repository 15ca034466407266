#include "platform/ui/TextView.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

TextView::TextView() = default;

TextView::TextView(const Rect& frame) : View(frame) {}

void TextView::setText(std::string text) {
    text_ = std::move(text);
    selection_ = {Text::utf16Length(text_), 0};
    invalidateIntrinsicContentSize();
}

void TextView::setFont(const Font& font) {
    font_ = font;
    invalidateIntrinsicContentSize();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && isFirstResponder()) resignFirstResponder();
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!Responder::becomeFirstResponder()) return false;
    editing_ = true;
    selection_ = {Text::utf16Length(text_), 0};
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::canResignFirstResponder() const { return true; }

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    return Responder::resignFirstResponder();
}

void TextView::didResignFirstResponder() {
    const auto keep = sharedFromThis();
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
    if (!touches.empty() && editable_ && pointInside(touches.front()->locationInView(this))) becomeFirstResponder();
}

void TextView::setSelectedRange(TextRange range) {
    const std::size_t length = Text::utf16Length(text_);
    const std::size_t location = std::min(range.location, length);
    selection_ = {location, std::min(range.length, length - location)};
}

bool TextView::replaceRange(TextRange range, const std::string& replacement) {
    if (!editable_) return false;
    const std::size_t length = Text::utf16Length(text_);
    const std::size_t location = std::min(range.location, length);
    const TextRange clamped{location, std::min(range.length, length - location)};
    const auto keep = sharedFromThis();
    if (auto d = delegate(); d && !d->textView(*this, clamped, replacement)) return false;
    text_ = Text::utf16Replace(text_, clamped.location, clamped.length, replacement);
    selection_ = {clamped.location + Text::utf16Length(replacement), 0};
    invalidateIntrinsicContentSize();
    if (auto d = delegate()) d->textViewDidChange(*this);
    return true;
}

bool TextView::insertText(const std::string& text) {
    if (text.empty()) return false;
    return replaceRange(selection_, text);
}

bool TextView::deleteBackward() {
    if (selection_.length > 0) return replaceRange(selection_, std::string());
    if (selection_.location == 0 || text_.empty()) return false;
    const std::u16string units = Text::toUtf16(text_);
    const std::size_t caret = std::min(selection_.location, units.size());
    if (caret == 0) return false;
    std::size_t n = 1;
    if (caret >= 2 && units[caret - 1] >= 0xDC00 && units[caret - 1] <= 0xDFFF && units[caret - 2] >= 0xD800 &&
        units[caret - 2] <= 0xDBFF) {
        n = 2;
    }
    return replaceRange({caret - n, n}, std::string());
}

bool TextView::returnKeyPressed() { return insertText("\n"); }

Size TextView::sizeThatFits(Size size) const {
    const double width = std::max(0.0, size.width - inset_.left - inset_.right);
    const std::string measured = text_.empty() ? std::string(" ") : text_;
    const TextLayout layout = TextLayout::create(measured, font_, width > 0 ? width : -1, 0, alignment_);
    return {size.width > 0 ? size.width : std::ceil(layout.size().width + inset_.left + inset_.right),
            std::ceil(layout.size().height + inset_.top + inset_.bottom)};
}

void TextView::draw(Painter& painter, const Rect& bounds) const {
    if (text_.empty()) return;
    const Rect r = bounds.inset(inset_);
    if (r.width() <= 0) return;
    const TextLayout layout = TextLayout::create(text_, font_, r.width(), 0, alignment_, LineBreakMode::WordWrap);
    painter.save();
    painter.clipToRect(bounds);
    painter.drawText(layout, r.origin, textColor_);
    painter.restore();
}

std::optional<std::string> TextView::displayedText() const {
    if (text_.empty()) return std::nullopt;
    return text_;
}

}  // namespace platform::ui
