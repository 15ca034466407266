/*
 * Validates input text by matching fixed regular expressions through Text::matches. The exceptions
 * are the length count, which walks UTF-16 units, and the size measure, which calls the platform
 * text measure. Each check is independent and keeps no state.
 */
#include "OtherLibrarys/CommonUtls/Validation.h"

#include <array>

#include "platform/foundation/Text.h"
#include "platform/ui/text/TextMeasure.h"

using platform::Text;

bool Validation::isPureNumandCharacters(std::string_view text) { return Text::matches(text, "\\d*"); }

// Example: " +42 " passes; "4 2" and "+" do not.
bool Validation::isPureInt(std::string_view text) { return Text::matches(text, "\\s*[+-]?[0-9]+\\s*"); }

bool Validation::isPureFloat(std::string_view text) {
    // Accepts ".5", "5." and "1e3", and rejects "." and "e5", because a digit must stand on at
    // least one side of the point.
    return Text::matches(text, "\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*");
}

bool Validation::isMyEmail(std::string_view text) { return Text::matches(text, ".*@.*?(?=\\b)"); }

bool Validation::isMyPhone(std::string_view text) {
    // Eleven digits: 1, two digits from the listed second-digit ranges, then eight more;
    // "13812345678" passes.
    return Text::matches(text, "^1([3-8][0-9]|5[0-35-9]|8[025-9])\\d{8}$");
}

std::size_t Validation::islenghtWithString(std::string_view text) {
    // Example: "ab中" gives three units plus one character in the range, so 4.
    const std::u16string units = Text::toUtf16(text);
    std::size_t chinese = 0;
    for (char16_t c : units)
        if (c >= u'\u4E00' && c <= u'\u9FA5') ++chinese;
    return units.size() + chinese;
}

bool Validation::isMobileNumber(std::string_view text) {
    static constexpr std::array<const char*, 4> patterns = {
        "^1(3[0-9]|5[0-35-9]|8[025-9])\\d{8}$",
        "^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$",
        "^1(3[0-2]|5[256]|8[56])\\d{8}$",
        "^1((33|53|8[09])[0-9]|349)\\d{7}$",
    };
    // Returns true as soon as any of the four patterns matches, so their order does not change the
    // result.
    for (const char* pattern : patterns)
        if (Text::matches(text, pattern)) return true;
    return false;
}

bool Validation::isAccontWithoutChinese(std::string_view text) { return Text::matches(text, "^\\w+$"); }

bool Validation::isAccontWithChinese(std::string_view text) {
    // Unlike \w, letters here are ASCII only, plus the listed Chinese range, digits and
    // underscore.
    return Text::matches(text, "^[\u4E00-\u9FA5A-Za-z0-9_]+$");
}

bool Validation::isEmail(std::string_view text) {
    return Text::matches(text, "^\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*$");
}

bool Validation::isIdNumber(std::string_view text) { return Text::matches(text, "^\\d{15}|\\d{18}$"); }

bool Validation::isZipCode(std::string_view text) { return Text::matches(text, "[1-9]\\d{5}(?!\\d)"); }

bool Validation::isPassWord(std::string_view text) {
    // The pattern counts characters as the regular-expression engine does (a character outside the basic plane
    // is one character, though it takes two UTF-16 units).
    return Text::matches(text, "^(\\w){6,16}$");
}

bool Validation::isNumberAndPoint(std::string_view text) {
    // "3.5" and "35" pass; "3.55" and ".5" do not.
    return Text::matches(text, "^(\\d+\\.\\d{1,1}|\\d+)$");
}

platform::ui::Size Validation::contentSizeWithText(const std::string& text, const platform::ui::Font& font,
                                                   platform::ui::Size size) {
    // The last flag includes the font's leading, unlike TextFontSize's measures.
    return platform::ui::TextMeasure::boundingSize(text, font, size, true, true);
}
