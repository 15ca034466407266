/*
 * Tests how TextLayout turns a text, font, width, line limit, alignment and break mode into a
 * Pango layout. Sizes are checked against TextMeasure and against whole line heights. The visible
 * text is read back from Pango to check truncation, leading parts and ellipses, and line start
 * offsets show where wrapping broke. The later tests cover alignment offsets, Clip, copying and
 * the empty text.
 */
#include "platform/ui/text/TextLayout.h"

#include "platform/ui/text/TextMeasure.h"

#include <pango/pango.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

const std::string paragraph =
    "An ad text long enough to need several lines when it is laid out in a narrow label on the screen";

std::string visibleText(const TextLayout& layout) { return pango_layout_get_text(layout.pangoLayout()); }

// True when Pango reports ellipsizing or when the text Pango holds ends in the ellipsis character;
// the size check keeps the comparison from starting before a short text begins.
bool endsInEllipsis(const TextLayout& layout) {
    const std::string text = visibleText(layout);
    const std::string ellipsis = "\u2026";
    return pango_layout_is_ellipsized(layout.pangoLayout()) ||
           (text.size() >= ellipsis.size() && text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0);
}

TEST(TextLayoutTest, SizeEqualsTheMeasureOfTheSameText) {
    const Font font = Font::systemFont(13);
    for (double width : {80.0, 150.0, 300.0}) {
        const TextLayout layout = TextLayout::create(paragraph, font, width);
        const Size measured = TextMeasure::boundingSize(paragraph, font, {width, TextMeasure::unbounded});
        EXPECT_DOUBLE_EQ(layout.size().width, measured.width);
        EXPECT_DOUBLE_EQ(layout.size().height, measured.height);
        // Height is whole lines: 4 wrapped lines of a 13 point font must give 4 times lineHeight.
        EXPECT_NEAR(layout.size().height, layout.lineCount() * font.lineHeight(), 1e-6);
        EXPECT_LE(layout.size().width, width);
    }
}

TEST(TextLayoutTest, MaxLinesLimitsTheVisibleLines) {
    const Font font = Font::systemFont(13);
    // all is the unlimited line count at width 100, so the cases can ask for fewer, none or more;
    // it must exceed 4 so that limits of 1 to 3 really cut.
    const int all = TextLayout::create(paragraph, font, 100).lineCount();
    ASSERT_GT(all, 4);
    // A maxLines of 0 means no limit, and a limit above the line count changes nothing; only
    // TruncateTail adds an ellipsis when lines are cut.
    struct Case {
        LineBreakMode mode;
        int maxLines;
        int lines;
        bool ellipsis;
    } cases[] = {
        {LineBreakMode::WordWrap, 3, 3, false},
        {LineBreakMode::CharWrap, 2, 2, false},
        {LineBreakMode::TruncateTail, 3, 3, true},
        {LineBreakMode::TruncateTail, 1, 1, true},
        {LineBreakMode::TruncateTail, 0, all, false},
        {LineBreakMode::WordWrap, 0, all, false},
        {LineBreakMode::WordWrap, all + 5, all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLines);
        const TextLayout layout = TextLayout::create(paragraph, font, 100, c.maxLines, TextAlignment::Left, c.mode);
        EXPECT_EQ(layout.lineCount(), c.lines);
        EXPECT_NEAR(layout.size().height, c.lines * font.lineHeight(), 1e-6);
        EXPECT_LE(layout.size().width, 100);
        EXPECT_EQ(endsInEllipsis(layout), c.ellipsis);
        // text() returns the input even when fewer lines show, while visibleText reads what Pango
        // was given.
        EXPECT_EQ(layout.text(), paragraph);  // the full text stays readable
        // When lines are cut without an ellipsis, the shown text must be a leading part of the
        // paragraph, checked by rfind at position 0.
        if (c.lines < all && !c.ellipsis) {
            EXPECT_EQ(paragraph.rfind(visibleText(layout), 0), 0u);  // a prefix
        }
    }
}

TEST(TextLayoutTest, TruncationCountsTheLinesOfAllParagraphs) {
    const Font font = Font::systemFont(14);
    struct Case {
        std::string text;
        int lines;
        std::string visibleStart;
    } cases[] = {
        {"first\nsecond\nthird\nfourth", 2, "first\nsecond"},
        {"first\n" + paragraph, 2, "first\nAn ad"},
        {paragraph + "\nlast", 3, "An ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The limit counts lines across paragraphs: in the first case the cut falls after second,
        // so third never shows.
        const TextLayout layout =
            TextLayout::create(c.text, font, 200, c.lines, TextAlignment::Left, LineBreakMode::TruncateTail);
        EXPECT_EQ(layout.lineCount(), c.lines);
        EXPECT_TRUE(endsInEllipsis(layout));
        EXPECT_EQ(visibleText(layout).rfind(c.visibleStart, 0), 0u);
        EXPECT_EQ(visibleText(layout).find("third"), std::string::npos);
    }
}

TEST(TextLayoutTest, WordWrapBreaksBetweenWordsAndCharWrapWithinThem) {
    const Font font = Font::systemFont(14);
    // The width fits "hello wo" plus one point, so "hello world" needs two lines in both modes.
    const double width = TextMeasure::width("hello wo", font) + 1;
    const TextLayout words = TextLayout::create("hello world", font, width, 0, TextAlignment::Left, LineBreakMode::WordWrap);
    const TextLayout chars = TextLayout::create("hello world", font, width, 0, TextAlignment::Left, LineBreakMode::CharWrap);
    ASSERT_EQ(words.lineCount(), 2);
    ASSERT_EQ(chars.lineCount(), 2);
    // Word wrap starts the second line at byte 6, after "hello ", while char wrap starts it at
    // byte 8, after "hello wo".
    EXPECT_EQ(pango_layout_get_line_readonly(words.pangoLayout(), 1)->start_index, 6);
    EXPECT_EQ(pango_layout_get_line_readonly(chars.pangoLayout(), 1)->start_index, 8);  // no hyphen added
}

TEST(TextLayoutTest, AlignmentPlacesTheLineWithinTheWidth) {
    const Font font = Font::systemFont(14);
    const double textWidth = TextMeasure::width("Title", font);
    struct Case {
        TextAlignment alignment;
        LineBreakMode mode;
        double x;
    } cases[] = {
        {TextAlignment::Left, LineBreakMode::WordWrap, 0},
        {TextAlignment::Center, LineBreakMode::WordWrap, (200 - textWidth) / 2},
        {TextAlignment::Right, LineBreakMode::WordWrap, 200 - textWidth},
        {TextAlignment::Center, LineBreakMode::Clip, (200 - textWidth) / 2},
        {TextAlignment::Center, LineBreakMode::TruncateTail, (200 - textWidth) / 2},
    };
    for (const Case& c : cases) {
        // One line of Title in a box 200 wide: the logical x is 0, half the leftover space or all
        // of it, while size() stays the text's own width, not 200.
        const TextLayout layout = TextLayout::create("Title", font, 200, 1, c.alignment, c.mode);
        PangoRectangle logical;
        pango_layout_get_extents(layout.pangoLayout(), nullptr, &logical);
        // Dividing by PANGO_SCALE turns Pango's integer units into points.
        EXPECT_NEAR(logical.x / double(PANGO_SCALE), c.x, 0.01);
        EXPECT_NEAR(layout.size().width, textWidth, 0.01);
    }
}

TEST(TextLayoutTest, ClipKeepsOneLinePerParagraph) {
    const Font font = Font::systemFont(14);
    // Clip at width 50 keeps the paragraph on one line even though that line is wider than 50.
    const TextLayout layout = TextLayout::create(paragraph, font, 50, 0, TextAlignment::Center, LineBreakMode::Clip);
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_GT(layout.size().width, 50);
}

TEST(TextLayoutTest, CopiesAreIndependentLayoutsOfTheSameText) {
    const TextLayout original = TextLayout::create(paragraph, Font::boldSystemFont(15), 120, 2);
    // A copy owns a separate Pango layout, so assigning a new layout to it leaves the original's
    // two lines untouched.
    TextLayout copy = original;
    EXPECT_NE(copy.pangoLayout(), original.pangoLayout());
    EXPECT_EQ(copy.lineCount(), original.lineCount());
    EXPECT_DOUBLE_EQ(copy.size().height, original.size().height);
    copy = TextLayout::create("x", Font::systemFont(10));
    EXPECT_EQ(copy.lineCount(), 1);
    EXPECT_EQ(original.lineCount(), 2);
    // The baseline must fall inside the first line, between 0 and one line height of the font.
    EXPECT_GT(original.baseline(), 0);
    EXPECT_LT(original.baseline(), Font::boldSystemFont(15).lineHeight());
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    // Empty text gives no lines and zero size even with a width and a limit, but a Pango layout
    // still exists.
    const TextLayout layout = TextLayout::create("", Font::systemFont(14), 100, 3);
    EXPECT_EQ(layout.lineCount(), 0);
    EXPECT_EQ(layout.size().width, 0);
    EXPECT_EQ(layout.size().height, 0);
    EXPECT_NE(layout.pangoLayout(), nullptr);
}

}  // namespace
}  // namespace platform::ui
