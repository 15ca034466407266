#pragma once
// Checks of input texts. Pattern checks must match the whole text, with ICU rules (\w and \d cover other scripts,
// Chinese included); lengths count UTF-16 code units.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/text/Font.h"

class Validation {
public:
    // Every character a decimal digit (also true for the empty text).
    static bool isPureNumandCharacters(std::string_view text);
    // An integer, optionally signed, with nothing but white space around it.
    static bool isPureInt(std::string_view text);
    // A floating-point number, optionally signed, with nothing but white space around it.
    static bool isPureFloat(std::string_view text);
    static bool isMyEmail(std::string_view text);
    static bool isMyPhone(std::string_view text);
    // UTF-16 length, with each character of U+4E00 to U+9FA5 counted twice.
    static std::size_t islenghtWithString(std::string_view text);
    static bool isMobileNumber(std::string_view text);
    static bool isAccontWithoutChinese(std::string_view text);
    static bool isAccontWithChinese(std::string_view text);
    static bool isEmail(std::string_view text);
    static bool isIdNumber(std::string_view text);
    static bool isZipCode(std::string_view text);
    // Six to sixteen word characters (letters of any script, digits, underscore), counted in UTF-16 units.
    static bool isPassWord(std::string_view text);
    // A whole number, or one with exactly one decimal.
    static bool isNumberAndPoint(std::string_view text);

    // Bounding size of `text` in `font` within `size`, lines wrapped, with the font's leading.
    static platform::ui::Size contentSizeWithText(const std::string& text, const platform::ui::Font& font,
                                                  platform::ui::Size size);
};
