/*
 * Tests TextMeasure::boundingSize and width: wrapping at a width, CJK breaks between characters,
 * optional font leading, maximum heights that keep whole lines, and bad input. Sizes become line
 * counts by dividing by the font's line height. Several checks compare a result with a TextLayout
 * of the same text, so that measuring and laying out agree.
 */
#include "platform/ui/text/TextMeasure.h"

#include "platform/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::ui {
namespace {

// Stands for a width or height that sets no limit.
constexpr double inf = TextMeasure::unbounded;
const std::string longText = "The quick brown fox jumps over the lazy dog and keeps running far away";
const std::string chinese = "请在此填写对我们的建议或意见帮助我们做的更好";  // 22 characters

// Rounds height over line height to the nearest integer, so 3.02 line heights count as 3 lines.
int linesOf(Size size, const Font& font) { return static_cast<int>(std::lround(size.height / font.lineHeight())); }

TEST(TextMeasureTest, ShortTextTakesOneLineAndLongTextWrapsAtTheWidth) {
    const Font font = Font::systemFont(14);
    // A lines value of 0 checks only for more than one line, since the exact wrap count depends on
    // glyph widths.
    struct Case {
        std::string text;
        Size max;
        bool wraps;
        int lines;       // expected line count; 0 = more than one
        bool fitsWidth;  // width within max.width
    } cases[] = {
        {"Hello", {inf, inf}, true, 1, true},
        {"Hello", {320, inf}, true, 1, true},
        {longText, {100, inf}, true, 0, true},
        {longText, {100, inf}, false, 1, false},  // no wrapping: one line wider than the limit
        {"one\ntwo\nthree", {inf, inf}, false, 3, true},
        {chinese, {100, inf}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With wrapping off, only line feeds make lines: "one\ntwo\nthree" gives 3, and a long
        // line may exceed the width.
        const Size size = TextMeasure::boundingSize(c.text, font, c.max, c.wraps);
        if (c.lines > 0) {
            EXPECT_EQ(linesOf(size, font), c.lines);
        } else {
            EXPECT_GT(linesOf(size, font), 1);
        }
        EXPECT_EQ(size.width <= c.max.width, c.fitsWidth) << size.width;
        EXPECT_GT(size.width, 0);
        // Heights are whole lines.
        EXPECT_NEAR(size.height, linesOf(size, font) * font.lineHeight(), 1e-6);
    }
}

TEST(TextMeasureTest, ChineseTextBreaksBetweenAnyTwoCharactersAtTheWidth) {
    // Every CJK character is one em wide: 7 fit in 100 at 14 points, so 22 take 4 lines.
    const Font font = Font::systemFont(14);
    const Size size = TextMeasure::boundingSize(chinese, font, {100, inf});
    EXPECT_EQ(linesOf(size, font), 4);
    EXPECT_NEAR(size.width, 7 * 14, 0.5);
    // TextLayout at the same width must agree with the measure on 4 lines.
    const TextLayout layout = TextLayout::create(chinese, font, 100);
    EXPECT_EQ(layout.lineCount(), 4);
}

TEST(TextMeasureTest, FontLeadingAddsTheFontsLineGapToEachLine) {
    for (double points : {12.0, 16.0}) {
        const Font font = Font::systemFont(points);
        // The fifth argument adds the font's leading to each line; without it, each line is
        // ascender plus descender.
        const Size without = TextMeasure::boundingSize(longText, font, {120, inf}, true, false);
        const Size with = TextMeasure::boundingSize(longText, font, {120, inf}, true, true);
        const int lines = linesOf(without, font);
        EXPECT_GT(lines, 1);
        EXPECT_DOUBLE_EQ(with.width, without.width);
        // Leading adds exactly lines times leading to the height and nothing to the width.
        EXPECT_NEAR(with.height - without.height, lines * font.leading(), 1e-6);
        EXPECT_NEAR(without.height, lines * (font.ascender() + font.descender()), 1e-3);
    }
}

TEST(TextMeasureTest, MaximumHeightKeepsWholeLinesThatFitAndAtLeastOne) {
    const Font font = Font::systemFont(14);
    const double line = font.lineHeight();
    const int all = linesOf(TextMeasure::boundingSize(longText, font, {100, inf}), font);
    ASSERT_GE(all, 4);
    // The cases cover 2.5 lines of height, which keeps 2, exactly 2, which keeps 2, half a line,
    // which still keeps 1, and 0, which counts as no limit.
    struct Case {
        double maxHeight;
        int lines;
    } cases[] = {{2.5 * line, 2}, {2 * line, 2}, {0.5 * line, 1}, {100 * line, all}, {0, all}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHeight);
        EXPECT_EQ(linesOf(TextMeasure::boundingSize(longText, font, {100, c.maxHeight}), font), c.lines);
    }
}

// A bounded height lays out only the lines that can fit in it; what it returns is still the first lines of the
// whole text that fit (a megabyte-long announcement measured against the screen's height is as fast as a short one).
TEST(TextMeasureTest, BoundedHeightGivesTheWholeTextsFirstLinesThatFit) {
    const Font font = Font::systemFont(12);
    std::string text;
    // Twelve rounds of CJK runs, an empty paragraph, an English sentence and an emoji give many
    // paragraphs with varied break points.
    for (int i = 0; i < 12; ++i) text += chinese + chinese + chinese + "\n\n" + longText + " 😀\n";
    const double width = 200;
    const Size whole = TextMeasure::boundingSize(text, font, {width, inf});
    // The reference: the largest k whose first k lines of the whole text fit, laid out with every line.
    const auto firstLinesThatFit = [&](double maxHeight) {
        // fitting starts at the one-line size, so a height below one line still gives one line.
        Size fitting = TextLayout::create(text, font, width, 1).size();
        for (int k = 2;; ++k) {
            const TextLayout part = TextLayout::create(text, font, width, k);
            // Stops when the text has fewer than k lines or k lines exceed maxHeight; the previous
            // size is the answer.
            if (part.lineCount() < k || part.size().height > maxHeight + 1e-6) return fitting;
            fitting = part.size();
        }
    };
    // Heights run from below one line to one point short of the whole text, which must drop the
    // last line.
    for (const double maxHeight : {1.0, 30.0, 95.5, 240.0, 667.0, whole.height - 1}) {
        SCOPED_TRACE(maxHeight);
        const Size bounded = TextMeasure::boundingSize(text, font, {width, maxHeight});
        const Size expected = firstLinesThatFit(maxHeight);
        EXPECT_NEAR(bounded.height, expected.height, 1e-6);
        EXPECT_NEAR(bounded.width, expected.width, 1e-6);
    }
    // A maximum equal to the whole height must keep every line, with exact equality.
    EXPECT_EQ(TextMeasure::boundingSize(text, font, {width, whole.height}).height, whole.height);

    std::string megabyte;
    while (megabyte.size() < (1u << 20)) megabyte += text;
    // A megabyte of copies measured against 667 must give exactly the height of a single copy.
    EXPECT_EQ(TextMeasure::boundingSize(megabyte, font, {width, 667}).height,
              TextMeasure::boundingSize(text, font, {width, 667}).height);
}

TEST(TextMeasureTest, EmptyAndMalformedTextNeverFail) {
    const Font font = Font::systemFont(14);
    const Size empty = TextMeasure::boundingSize("", font, {100, inf});
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    // Five bytes, some not valid UTF-8, must still measure to a positive width.
    const Size broken = TextMeasure::boundingSize(std::string("ab\xff\xfe\xc3", 5), font, {100, inf});
    EXPECT_GT(broken.width, 0);
    // With a NaN width and a negative height, the result is still exactly one line high.
    const Size nan = TextMeasure::boundingSize("abc", font, {std::nan(""), -4});
    EXPECT_NEAR(nan.height, font.lineHeight(), 1e-6);
}

TEST(TextMeasureTest, BoldIsWiderAndLargerIsWider) {
    EXPECT_GT(TextMeasure::width("Marketing", Font::boldSystemFont(14)),
              TextMeasure::width("Marketing", Font::systemFont(14)));
    EXPECT_GT(TextMeasure::width("Marketing", Font::systemFont(16)),
              TextMeasure::width("Marketing", Font::systemFont(14)));
}

}  // namespace
}  // namespace platform::ui
