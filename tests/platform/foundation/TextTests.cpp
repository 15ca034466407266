#include <gtest/gtest.h>

#include <tuple>

#include "platform/foundation/Text.h"

using platform::Text;

TEST(TextTest, Utf16LengthCountsCodeUnits) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0}, {"abc", 3}, {"中文", 2}, {"😀", 2}, {"a😀b", 4}, {"\xff", 1}, {"e\xcc\x81", 2}};
    for (const auto& [text, length] : cases) EXPECT_EQ(Text::utf16Length(text), length) << text;
}

TEST(TextTest, Utf16RangesForTextFieldEdits) {
    const std::vector<std::tuple<std::string, std::size_t, std::size_t, std::string, std::string>> replace = {
        {"a😀b", 1, 2, "", "ab"},          // delete the emoji
        {"中文", 2, 0, "x", "中文x"},       // insert at the end
        {"中文", 0, 1, "英", "英文"},
        {"abc", 1, 100, "Z", "aZ"},         // length clamped
        {"abc", 10, 0, "!", "abc!"},        // location clamped
        {"", 0, 0, "😀", "😀"},
    };
    for (const auto& [text, location, length, with, expected] : replace)
        EXPECT_EQ(Text::utf16Replace(text, location, length, with), expected) << text;

    EXPECT_EQ(Text::utf16Substring("a😀b中", 1, 2), "😀");
    EXPECT_EQ(Text::utf16Substring("a😀b中", 3, 10), "b中");
    EXPECT_EQ(Text::utf16Substring("abc", 5, 1), "");
    EXPECT_EQ(Text::utf16Substring("😀", 0, 1), "\xef\xbf\xbd");  // half a pair reads as U+FFFD
}

TEST(TextTest, MatchesWholeTextWithIcuRules) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"中文abc_1", "\\w+", true},
        {"商户", "^[\\w]{2,20}$", true},
        {"abc", "[a-z]+", true},
        {"abc1", "[a-z]+", false},  // the whole text must match
        {"13800138000", "^1[3-9]\\d{9}$", true},
        {"1380013800", "^1[3-9]\\d{9}$", false},
        {"abc", "(", false},        // invalid pattern
        {"abc", "[", false},
        {"", "", true},
        {"\xff", ".", true},
    };
    for (const auto& [text, pattern, expected] : cases)
        EXPECT_EQ(Text::matches(text, pattern), expected) << text << " ~ " << pattern;
}

TEST(TextTest, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(Text::trimWhitespace("  a b \t"), "a b");
    EXPECT_EQ(Text::trimWhitespace("\xe3\x80\x80中\xe3\x80\x80"), "中");  // ideographic spaces
    EXPECT_EQ(Text::trimWhitespace("\n a \n"), "\n a \n");
    EXPECT_EQ(Text::trimWhitespaceAndNewlines("\r\n a \n\t"), "a");
    EXPECT_EQ(Text::trimWhitespaceAndNewlines(" \n "), "");
}

TEST(TextTest, CaseMappingAndUtf8Validity) {
    EXPECT_EQ(Text::uppercase("abcß中"), "ABCSS中");
    EXPECT_EQ(Text::lowercase("ÀBC"), "àbc");
    const std::vector<std::pair<std::string, bool>> cases = {
        {"abc", true},          {"中文😀", true},          {"", true},
        {"\xff", false},        {"\xc0\x80", false},       {"\xed\xa0\x80", false},
        {"\xe4\xb8", false},    {"\xf4\x90\x80\x80", false}, {"a\xe4\xb8\xad", true},
        {"\xe0\x80\xaf", false}, {std::string("a\0b", 3), true}};
    for (const auto& [text, valid] : cases) EXPECT_EQ(Text::isValidUtf8(text), valid) << text;
}
