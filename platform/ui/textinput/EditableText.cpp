#include "platform/ui/textinput/EditableText.h"

#include "platform/foundation/Text.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/graphics/Painter.h"

#include <algorithm>

namespace platform::ui {

template <class Base>
void EditableText<Base>::setText(std::string text) {
    text_ = std::move(text);
    moveCaretToEnd();
    textDidChange();
    this->invalidateIntrinsicContentSize();
}

template <class Base>
void EditableText<Base>::setFont(const Font& font) {
    font_ = font;
    this->invalidateIntrinsicContentSize();
}

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The width in UTF-16 units of the character before (or after) `caret`: a surrogate pair goes as a whole.
std::size_t unitsBefore(const std::u16string& units, std::size_t caret) {
    if (caret == 0) return 0;
    return caret >= 2 && isLowSurrogate(units[caret - 1]) && isHighSurrogate(units[caret - 2]) ? 2 : 1;
}

std::size_t unitsAfter(const std::u16string& units, std::size_t caret) {
    if (caret >= units.size()) return 0;
    return caret + 1 < units.size() && isHighSurrogate(units[caret]) && isLowSurrogate(units[caret + 1]) ? 2 : 1;
}

// Code points in UTF-8 `text` (continuation bytes are not counted).
std::size_t codePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

template <class Base>
void EditableText<Base>::moveCaretToEnd() {
    selection_ = {Text::utf16Length(text_), 0};
    if (this->isFirstResponder()) Keyboard::shared().caretDidMove();
}

template <class Base>
void EditableText<Base>::setSelectedRange(TextRange range) {
    const std::size_t length = Text::utf16Length(text_);
    const std::size_t location = std::min(range.location, length);
    selection_ = {location, std::min(range.length, length - location)};
    if (this->isFirstResponder()) Keyboard::shared().caretDidMove();
}

template <class Base>
void EditableText<Base>::moveCaret(CaretMove move) {
    const std::u16string units = Text::toUtf16(text_);
    const std::size_t start = std::min(selection_.location, units.size());
    const std::size_t end = std::min(selection_.end(), units.size());
    std::size_t caret = start;
    switch (move) {
        case CaretMove::Left: caret = selection_.length > 0 ? start : start - unitsBefore(units, start); break;
        case CaretMove::Right: caret = selection_.length > 0 ? end : end + unitsAfter(units, end); break;
        case CaretMove::LineStart: {
            const std::size_t newline = start == 0 ? std::u16string::npos : units.rfind(u'\n', start - 1);
            caret = newline == std::u16string::npos ? 0 : newline + 1;
            break;
        }
        case CaretMove::LineEnd: caret = std::min(units.find(u'\n', end), units.size()); break;
    }
    setSelectedRange({caret, 0});
}

template <class Base>
bool EditableText<Base>::replaceRange(TextRange range, const std::string& replacement) {
    const std::size_t length = Text::utf16Length(text_);
    const std::size_t location = std::min(range.location, length);
    const TextRange clamped{location, std::min(range.length, length - location)};
    // The delegate may release the view while it decides.
    const auto keep = this->sharedFromThis();
    if (!shouldChangeText(clamped, replacement)) return false;
    text_ = Text::utf16Replace(text_, clamped.location, clamped.length, replacement);
    selection_ = {clamped.location + Text::utf16Length(replacement), 0};
    if (this->isFirstResponder()) Keyboard::shared().caretDidMove();
    textDidChange();
    this->invalidateIntrinsicContentSize();
    didEditText();
    return true;
}

template <class Base>
bool EditableText<Base>::insertText(const std::string& text) {
    if (text.empty()) return false;
    return replaceRange(selection_, text);
}

template <class Base>
bool EditableText<Base>::deleteBackward() {
    if (selection_.length > 0) return replaceRange(selection_, std::string());
    if (selection_.location == 0 || text_.empty()) return false;
    const std::u16string units = Text::toUtf16(text_);
    const std::size_t caret = std::min(selection_.location, units.size());
    if (caret == 0) return false;
    const std::size_t n = unitsBefore(units, caret);
    return replaceRange({caret - n, n}, std::string());
}

template <class Base>
bool EditableText<Base>::deleteForward() {
    if (selection_.length > 0) return replaceRange(selection_, std::string());
    const std::u16string units = Text::toUtf16(text_);
    const std::size_t caret = std::min(selection_.location, units.size());
    const std::size_t n = unitsAfter(units, caret);
    if (n == 0) return false;
    return replaceRange({caret, n}, std::string());
}

template <class Base>
std::size_t EditableText<Base>::caretByteOffset(std::size_t bulletBytes) const {
    const std::string before = Text::utf16Substring(text_, 0, selection_.location);
    return bulletBytes > 0 ? codePoints(before) * bulletBytes : before.size();
}

template <class Base>
std::size_t EditableText<Base>::utf16OffsetOfShownByte(const std::string& shown, std::size_t index,
                                                       std::size_t bulletBytes) const {
    index = std::min(index, shown.size());
    if (bulletBytes == 0) return Text::utf16Length(std::string_view(shown).substr(0, index));
    // The first index / bulletBytes characters of the text.
    std::size_t characters = index / bulletBytes;
    std::size_t bytes = 0;
    while (bytes < text_.size() && characters > 0) {
        ++bytes;
        while (bytes < text_.size() && (static_cast<unsigned char>(text_[bytes]) & 0xC0) == 0x80) ++bytes;
        --characters;
    }
    return Text::utf16Length(std::string_view(text_).substr(0, bytes));
}

template <class Base>
void EditableText<Base>::drawCaret(Painter& painter, const Rect& caret) const {
    if (!Keyboard::shared().isCaretVisibleIn(*this)) return;
    // The phone's caret: two points wide, in the view's tint (the platform's blue by default).
    constexpr double kCaretWidth = 2;
    const Color color = this->tintColor().value_or(Color{0, 122 / 255.0, 1, 1});
    painter.fillRect({caret.x() - kCaretWidth / 2, caret.y(), kCaretWidth, caret.height()}, color);
}

template class EditableText<View>;
template class EditableText<Control>;

}  // namespace platform::ui
