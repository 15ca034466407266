// Texts far longer than any screen: with a line limit only the visible part is laid out, and what shows is the
// same as the whole text's first lines.

#include "platform/ui/text/TextLayout.h"

#include <pango/pango.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Byte offsets where the layout's lines start.
std::vector<int> lineStarts(const TextLayout& layout) {
    std::vector<int> starts;
    // The count is read from the Pango layout; start_index is a byte offset into that layout's own
    // text, so two layouts' starts match only while both hold the same leading bytes.
    for (int i = 0; i < pango_layout_get_line_count(layout.pangoLayout()); ++i)
        starts.push_back(pango_layout_get_line_readonly(layout.pangoLayout(), i)->start_index);
    return starts;
}

// Appends whole copies of piece until at least bytes bytes exist, so the result can pass the
// target by less than one piece; piece is expected to be non-empty.
std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
}

struct LongText {
    const char* name;
    std::string text;
};

// Five shapes of long text of about the given size: mixed sentences, many short paragraphs, one
// unbreakable word, one unbroken CJK run, and only whitespace and line ends.
std::vector<LongText> longTexts(std::size_t bytes) {
    return {
        {"sentences", repeated("尊敬的商户您好，本次活动报名人数已满。Please try again later. ", bytes)},
        {"paragraphs", repeated("报名已满\n", bytes)},
        {"one word", repeated("x", bytes)},
        {"one Chinese run", repeated("满", bytes)},
        {"spaces and breaks", repeated(" \r\n \n", bytes)},
    };
}

TEST(TextLayoutLongTextTest, FirstLinesAreTheWholeTextsLines) {
    const Font font = Font::systemFont(13);
    for (const auto& c : longTexts(8 * 1024)) {
        SCOPED_TRACE(c.name);
        // A limit of 0 lays out every line, so whole gives the reference starts that each limited
        // layout must reproduce.
        const TextLayout whole = TextLayout::create(c.text, font, 238, 0, TextAlignment::Center, LineBreakMode::WordWrap);
        for (int lines : {1, 5, 20}) {
            const TextLayout part =
                TextLayout::create(c.text, font, 238, lines, TextAlignment::Center, LineBreakMode::WordWrap);
            // A limit above the text's line count yields the text's own count, hence the min.
            ASSERT_EQ(part.lineCount(), std::min(lines, whole.lineCount()));
            const auto expected = lineStarts(whole);
            // The limited layout may hold only a leading part of the text, but its lines must
            // begin at the same byte offsets as the whole layout's first lines.
            EXPECT_EQ(lineStarts(part), std::vector<int>(expected.begin(), expected.begin() + part.lineCount()));
            // Height is whole font lines: 5 lines at 13 points must be exactly 5 times lineHeight.
            EXPECT_DOUBLE_EQ(part.size().height, part.lineCount() * font.lineHeight());
        }
    }
}

TEST(TextLayoutLongTextTest, AMegabyteWithALineLimitLaysOutOnlyAPartAndEndsInAnEllipsis) {
    const Font font = Font::boldSystemFont(15);
    for (const auto& c : longTexts(1024 * 1024)) {
        SCOPED_TRACE(c.name);
        for (const auto mode : {LineBreakMode::TruncateTail, LineBreakMode::WordWrap, LineBreakMode::CharWrap}) {
            const TextLayout layout = TextLayout::create(c.text, font, 210, 22, TextAlignment::Center, mode);
            EXPECT_LE(layout.lineCount(), 22);
            EXPECT_LE(layout.size().height, 22 * font.lineHeight() + 1e-6);
            // For about 1 MiB of input, text() must stay under 64 KiB, so the layout keeps only a
            // leading part of the text.
            EXPECT_LT(layout.text().size(), 64u * 1024);
        }
        const TextLayout cut =
            TextLayout::create(c.text, font, 210, 22, TextAlignment::Center, LineBreakMode::TruncateTail);
        const std::string shown = pango_layout_get_text(cut.pangoLayout());
        // The whitespace-only text is exempt; every other text must show either Pango's own
        // ellipsizing or an ellipsis character at the end of the text it kept.
        if (std::string(c.name) != "spaces and breaks") {
            EXPECT_TRUE(pango_layout_is_ellipsized(cut.pangoLayout()) || shown.ends_with("\u2026")) << shown.size();
        }
    }
}

TEST(TextLayoutLongTextTest, UnwrappedLinesKeepTheirFirstParagraphsOnly) {
    const Font font = Font::systemFont(13);
    // About 200 KiB of one paragraph followed by two short ones; with Clip and one line, only a
    // head of the first paragraph, under 20 KiB, may be kept.
    const std::string text = repeated("第一段很长很长", 200 * 1024) + "\n第二段\n第三段";
    const TextLayout clipped = TextLayout::create(text, font, 238, 1, TextAlignment::Left, LineBreakMode::Clip);
    EXPECT_EQ(clipped.lineCount(), 1);
    EXPECT_LE(clipped.text().size(), 20u * 1024);
    // Width -1 sets no wrapping width and the limit of 2 cuts after the second paragraph; each
    // character here takes 3 bytes, so the first 7 bytes are the first character, its line feed
    // and the second character.
    const TextLayout unbounded = TextLayout::create("甲\n乙\n丙\n丁", font, -1, 2);
    EXPECT_EQ(unbounded.lineCount(), 2);
    EXPECT_EQ(std::string(pango_layout_get_text(unbounded.pangoLayout())).substr(0, 7), "甲\n乙");
}

// Measuring without a line limit lays a long text out in pieces of whole paragraphs; the pieces add up to what
// the whole text measures, wherever the cuts fall (empty paragraphs, a trailing line feed, line feeds at the very
// start, a paragraph longer than a piece, Windows line ends).
TEST(TextLayoutLongTextTest, MeasureInPiecesEqualsTheWholeTexts) {
    const Font font = Font::systemFont(13);
    // The cases repeat sentences to several times the piece size, so each long text crosses
    // several piece boundaries.
    const std::size_t piece = TextLayout::kMeasurePieceBytes;
    const std::string sentence = "尊敬的商户您好,本次活动报名人数已满。Please try again later. ";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"paragraphs", repeated(sentence + "\n", 5 * piece)},
        {"empty paragraphs around the cuts", repeated(sentence + "\n\n\n", 5 * piece)},
        {"trailing line feed", repeated(sentence + "\n", 3 * piece) + "\n"},
        {"line feeds first", "\n\n" + repeated(sentence + "\n", 3 * piece)},
        {"one paragraph longer than a piece", repeated(sentence, 2 * piece) + "\n" + repeated(sentence, piece)},
        {"windows line ends", repeated(sentence + "\r\n", 3 * piece)},
        {"short", sentence + "\n" + sentence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Width -1 measures without wrapping and 210 wraps; in both cases, measure must give the
        // same line count and size as a single layout of the whole text, within 1e-6.
        for (const double width : {-1.0, 210.0}) {
            const TextLayout whole = TextLayout::create(c.text, font, width);
            const TextLayout::Measure measured = TextLayout::measure(c.text, font, width);
            EXPECT_EQ(measured.lines, whole.lineCount()) << width;
            EXPECT_NEAR(measured.size.height, whole.size().height, 1e-6) << width;
            EXPECT_NEAR(measured.size.width, whole.size().width, 1e-6) << width;
        }
    }
}

}  // namespace
}  // namespace platform::ui
