#pragma once
// Text helpers with the platform's semantics: lengths and ranges in UTF-16 code units, regular expressions with
// ICU rules (\w covers Chinese and other letters), Unicode white space and case mapping. Texts are UTF-8; invalid
// input never crashes (invalid sequences read as U+FFFD).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Text {
public:
    static bool isValidUtf8(std::string_view text);
    static std::u16string toUtf16(std::string_view text);
    static std::string fromUtf16(std::u16string_view text);  // a lone surrogate becomes U+FFFD

    static std::size_t utf16Length(std::string_view text);
    // The UTF-16 range [location, location + length), clamped to the text.
    static std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length);
    // The text with the UTF-16 range (clamped to the text) replaced by `replacement`.
    static std::string utf16Replace(std::string_view text, std::size_t location, std::size_t length,
                                    std::string_view replacement);

    // Whether the whole text matches the pattern; false for an invalid pattern.
    static bool matches(std::string_view text, std::string_view pattern);

    // Without leading and trailing spaces and tabs (Unicode space separators and U+0009).
    static std::string trimWhitespace(std::string_view text);
    // Also without line and paragraph breaks (U+000A-U+000D, U+0085, U+2028, U+2029).
    static std::string trimWhitespaceAndNewlines(std::string_view text);

    static std::string uppercase(std::string_view text);
    static std::string lowercase(std::string_view text);
};

}  // namespace platform
