/*
 * Gives a view or a control an editable UTF-8 text, with a selection measured in UTF-16 code
 * units. Every edit goes through replaceRange, which clamps the range, asks shouldChangeText,
 * rewrites the text, puts the caret after the inserted text and then notifies. setText skips that
 * check and puts the caret at the end. The two explicit instantiations at the bottom are the bases
 * this template is compiled for.
 */
#include "platform/ui/EditableText.h"

#include "platform/foundation/Text.h"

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

template <class Base>
void EditableText<Base>::moveCaretToEnd() {
    // An empty selection after the last UTF-16 unit. For "ab" followed by one emoji that needs a
    // surrogate pair, the location is 4.
    selection_ = {Text::utf16Length(text_), 0};
}

template <class Base>
void EditableText<Base>::setSelectedRange(TextRange range) {
    const std::size_t length = Text::utf16Length(text_);
    const std::size_t location = std::min(range.location, length);
    selection_ = {location, std::min(range.length, length - location)};
}

template <class Base>
bool EditableText<Base>::replaceRange(TextRange range, const std::string& replacement) {
    const std::size_t length = Text::utf16Length(text_);
    const std::size_t location = std::min(range.location, length);
    const TextRange clamped{location, std::min(range.length, length - location)};
    // The delegate may release the view while it decides.
    const auto keep = this->sharedFromThis();
    // A veto leaves both the text and the selection unchanged.
    if (!shouldChangeText(clamped, replacement)) return false;
    text_ = Text::utf16Replace(text_, clamped.location, clamped.length, replacement);
    // Replacing {1, 2} with "xyz" leaves the caret at 4.
    selection_ = {clamped.location + Text::utf16Length(replacement), 0};
    textDidChange();
    this->invalidateIntrinsicContentSize();
    didEditText();
    return true;
}

template <class Base>
bool EditableText<Base>::insertText(const std::string& text) {
    // Empty input is refused before the delegate is asked. A non-empty selection is replaced by
    // what is typed.
    if (text.empty()) return false;
    return replaceRange(selection_, text);
}

template <class Base>
bool EditableText<Base>::deleteBackward() {
    // A selection is deleted whole; otherwise one UTF-16 unit before the caret goes.
    if (selection_.length > 0) return replaceRange(selection_, std::string());
    if (selection_.location == 0 || text_.empty()) return false;
    const std::u16string units = Text::toUtf16(text_);
    // Clamped in case the stored caret lies beyond the current UTF-16 length.
    const std::size_t caret = std::min(selection_.location, units.size());
    if (caret == 0) return false;
    std::size_t n = 1;
    // A surrogate pair goes as a whole.
    if (caret >= 2 && units[caret - 1] >= 0xDC00 && units[caret - 1] <= 0xDFFF && units[caret - 2] >= 0xD800 &&
        units[caret - 2] <= 0xDBFF) {
        n = 2;
    }
    return replaceRange({caret - n, n}, std::string());
}

template class EditableText<View>;
template class EditableText<Control>;

}  // namespace platform::ui
