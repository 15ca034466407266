/*
 * Measures text for layout. Every overload ends in one call to the platform's bounding-size
 * measure, with wrapping on and leading off, and the overloads differ only in which extent they
 * leave unbounded: the width-only forms fix the height at unbounded, and widthWithFont fixes the
 * width.
 */
#include "OtherLibrarys/CommonUtls/TextFontSize.h"

#include "platform/ui/text/TextMeasure.h"

using platform::ui::Font;
using platform::ui::Size;
using platform::ui::TextMeasure;

namespace {
// The two flags turn line wrapping on and the font's leading off; Validation::contentSizeWithText
// passes true for the second.
Size measure(const Font& font, double maxW, double maxH, const std::string& text) {
    return TextMeasure::boundingSize(text, font, Size{maxW, maxH}, true, false);
}
}  // namespace

Size TextFontSize::sizeWithFont(const Font& font, double maxW, const std::string& targetString) {
    return measure(font, maxW, TextMeasure::unbounded, targetString);
}

Size TextFontSize::sizeWithFont(const Font& font, double maxW, double maxH, const std::string& targetString) {
    return measure(font, maxW, maxH, targetString);
}

// With an unbounded width nothing wraps, so lines break only where the text itself breaks.
Size TextFontSize::sizeWithFont(const Font& font, const std::string& targetString) {
    return sizeWithFont(font, TextMeasure::unbounded, targetString);
}

double TextFontSize::heightWithFont(const Font& font, double maxW, const std::string& targetString) {
    return sizeWithFont(font, maxW, targetString).height;
}

double TextFontSize::widthWithFont(const Font& font, double maxH, const std::string& targetString) {
    return measure(font, TextMeasure::unbounded, maxH, targetString).width;
}
