// Text checks: whole-text patterns with ICU rules, lengths in UTF-16 units.

#include <gtest/gtest.h>

#include <string>

#include "OtherLibrarys/CommonUtls/Validation.h"

namespace {

// One input with the result the check is expected to return.
struct Case {
    std::string text;
    bool expected;
};

// Builds boundary inputs by repetition; for example, repeat("a", 16) is the longest accepted
// password.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(ValidationTest, PasswordIsSixToSixteenWordCharactersCountedAsTheRegexEngineDoes) {
    const std::string wide = "\xF0\xA0\x80\x80";  // U+20000, a letter outside the basic plane: two UTF-16 units
    // The limits are 6 to 16 characters for ASCII, CJK and wide letters alike. Nine wide letters
    // pass because they count as 9 characters, although they are 18 UTF-16 units; 17 fail.
    const Case cases[] = {
        {"abcdef", true},
        {"123456", true},
        {"______", true},
        {"aB_3x9", true},
        {repeat("a", 16), true},
        {"密码密码密码", true},
        {"密码ab_12", true},
        {repeat("密", 16), true},
        {repeat(wide, 8), true},
        {"abcde", false},
        {repeat("a", 17), false},
        {repeat("密", 17), false},
        {repeat(wide, 9), true},  // nine characters, though eighteen UTF-16 units
        {repeat(wide, 17), false},
        {"abc def", false},
        {"abc-def", false},
        {"abcdef!", false},
        {"", false},
    };
    // Streaming the text names the case that failed.
    for (const auto& c : cases) EXPECT_EQ(Validation::isPassWord(c.text), c.expected) << c.text;
}

TEST(ValidationTest, AllDigitChecks) {
    // The empty text counts as all digits here, while the integer and float checks below reject
    // it.
    const Case pure[] = {
        {"", true}, {"0012", true}, {"\xD9\xA1\xD9\xA2", true},  // Arabic-Indic digits are decimal digits too
        {"12a34", false}, {" 123", false}, {"12.5", false},
    };
    for (const auto& c : pure) EXPECT_EQ(Validation::isPureNumandCharacters(c.text), c.expected) << c.text;

    // Integers may carry a sign and surrounding spaces, as in " +3 ", but no decimal point.
    const Case ints[] = {{"42", true}, {"-7", true}, {" +3 ", true}, {"4.2", false}, {"", false}, {"12a", false}};
    for (const auto& c : ints) EXPECT_EQ(Validation::isPureInt(c.text), c.expected) << c.text;

    // Floats accept a leading point, an exponent and plain integers.
    const Case floats[] = {{"4.2", true}, {"-.5", true}, {"1e3", true}, {"7", true}, {"abc", false}, {"", false}};
    for (const auto& c : floats) EXPECT_EQ(Validation::isPureFloat(c.text), c.expected) << c.text;

    // Allows digits with at most one digit after the point, and needs digits on both sides of it:
    // "12.55", ".5" and "12." all fail.
    const Case points[] = {{"12", true}, {"12.5", true}, {"12.55", false}, {".5", false}, {"12.", false}};
    for (const auto& c : points) EXPECT_EQ(Validation::isNumberAndPoint(c.text), c.expected) << c.text;
}

// Each number is run through both the loose check and the strict check.
TEST(ValidationTest, PhoneNumberPatterns) {
    const struct {
        const char* text;
        bool myPhone;
        bool mobile;
    } cases[] = {
        {"13812345678", true, true},
        {"15312345678", true, true},
        {"18212345678", true, true},
        {"17012345678", true, false},  // accepted by the loose check only
        {"15412345678", true, false},
        {"1381234567", false, false},
        {"138123456789", false, false},
        {"23812345678", false, false},
        {"1381234567a", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Validation::isMyPhone(c.text), c.myPhone) << c.text;
        EXPECT_EQ(Validation::isMobileNumber(c.text), c.mobile) << c.text;
    }
}

TEST(ValidationTest, OtherPatternsMatchTheWholeText) {
    const struct {
        // One function pointer per row lets a single loop drive several validators, each taking a
        // string_view.
        bool (*check)(std::string_view);
        const char* text;
        bool expected;
    } cases[] = {
        {Validation::isEmail, "john.doe@example.com", true},
        {Validation::isEmail, "a@b", false},
        {Validation::isMyEmail, "a@b.c", true},
        {Validation::isMyEmail, "abc", false},
        {Validation::isIdNumber, "110101199001011234", true},
        {Validation::isIdNumber, "110101900101123", true},
        {Validation::isIdNumber, "1101011990010112", false},
        {Validation::isZipCode, "100000", true},
        {Validation::isZipCode, "012345", false},
        {Validation::isZipCode, "1000000", false},
        {Validation::isAccontWithoutChinese, "张三_abc1", true},
        {Validation::isAccontWithoutChinese, "a b", false},
        {Validation::isAccontWithChinese, "张三_abc1", true},
        {Validation::isAccontWithChinese, "a-b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.expected) << c.text;
}

TEST(ValidationTest, LengthCountsChineseTwice) {
    // "ab" counts 2 and each of the two Chinese characters counts 2: 2 + 2 × 2 = 6.
    EXPECT_EQ(Validation::islenghtWithString("ab汉字"), 6u);
    EXPECT_EQ(Validation::islenghtWithString(""), 0u);
    EXPECT_EQ(Validation::islenghtWithString("\xF0\xA0\x80\x80"), 2u);  // two units, outside the range
}

}  // namespace
