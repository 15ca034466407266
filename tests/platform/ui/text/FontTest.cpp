/*
 * Checks the font values the text code rests on. Line height must be the sum of ascender,
 * descender and leading, and must grow with size. Names are mapped onto the system family, with
 * bold and italic read from the name. Missing or invalid sizes become 17. Copies made with a new
 * size or slant keep everything else. Each test builds fonts through the factory functions and
 * compares the values they report; nothing is drawn.
 */
#include "platform/ui/text/Font.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::ui {
namespace {

TEST(FontTest, LineHeightGrowsWithSizeAndSpansAscenderDescenderAndLeading) {
    double previous = 0;
    // Sizes ascend, so each line height must exceed the one before it; previous starts at 0, so
    // the first size only needs a positive height.
    for (double size : {10.0, 12.0, 14.0, 17.0, 20.0, 30.0}) {
        const Font font = Font::systemFont(size);
        SCOPED_TRACE(size);
        EXPECT_GT(font.lineHeight(), previous);
        EXPECT_GT(font.lineHeight(), size);  // an em plus room above and below
        EXPECT_LT(font.lineHeight(), 2 * size);
        // DOUBLE_EQ allows only a few units in the last place, so lineHeight must be the sum of
        // these three metrics, not a separately rounded value.
        EXPECT_DOUBLE_EQ(font.lineHeight(), font.ascender() + font.descender() + font.leading());
        EXPECT_GE(font.leading(), 0);
        previous = font.lineHeight();
    }
}

TEST(FontTest, NamedFontsFallBackToTheSystemFamily) {
    // Each case pairs a font with the name, size and style it must report; in the last four, the
    // default font and sizes of 0, -3 and NaN all fall back to 17 under the name System.
    struct Case {
        Font font;
        std::string name;
        double size;
        bool bold;
        bool italic;
    } cases[] = {
        {Font::systemFont(14), "System", 14, false, false},
        {Font::boldSystemFont(20), "System-Bold", 20, true, false},
        {Font::italicSystemFont(15), "System-Italic", 15, false, true},
        {Font::fontWithName("Helvetica-Bold", 14), "Helvetica-Bold", 14, true, false},
        {Font::fontWithName("Helvetica-BoldOblique", 14), "Helvetica-BoldOblique", 14, true, true},
        {Font::fontWithName("Georgia-Italic", 11), "Georgia-Italic", 11, false, true},
        {Font::fontWithName("Helvetica", 13), "Helvetica", 13, false, false},
        {Font::fontWithName("NoSuchFont", 12), "NoSuchFont", 12, false, false},
        {Font(), "System", 17, false, false},
        {Font::systemFont(0), "System", 17, false, false},
        {Font::systemFont(-3), "System", 17, false, false},
        {Font::systemFont(std::numeric_limits<double>::quiet_NaN()), "System", 17, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.font.name(), c.name);
        EXPECT_EQ(c.font.size(), c.size);
        EXPECT_EQ(c.font.isBold(), c.bold);
        EXPECT_EQ(c.font.isItalic(), c.italic);
        // Whatever name was asked for, including an unknown one, the Pango description must
        // contain the system family name; the style shows only through the Italic word checked
        // next.
        EXPECT_NE(c.font.pangoDescription().find(Font::familyName()), std::string::npos);
        EXPECT_EQ(c.font.pangoDescription().find("Italic") != std::string::npos, c.italic);
    }
    // A named family changes no metric: Helvetica at 13 has the line height of the system font at
    // 13.
    EXPECT_EQ(Font::fontWithName("Helvetica", 13).lineHeight(), Font::systemFont(13).lineHeight());
    // The slant is drawn from the upright face: the same line height.
    EXPECT_EQ(Font::italicSystemFont(13).lineHeight(), Font::systemFont(13).lineHeight());
}

TEST(FontTest, WithSizeKeepsNameAndWeight) {
    // withSize on a bold named font must change only the size, here from 14 to 9.
    const Font font = Font::fontWithName("Helvetica-Bold", 14).withSize(9);
    EXPECT_EQ(font.name(), "Helvetica-Bold");
    EXPECT_TRUE(font.isBold());
    EXPECT_EQ(font.size(), 9);
    // Fonts compare by value: two separately built system fonts at 14 are equal, and weight alone
    // makes two fonts differ.
    EXPECT_EQ(Font::systemFont(14), Font::systemFont(14));
    EXPECT_NE(Font::systemFont(14), Font::boldSystemFont(14));
    const Font slanted = Font::boldSystemFont(12).withItalic();
    EXPECT_TRUE(slanted.isBold() && slanted.isItalic());
    EXPECT_EQ(slanted.size(), 12);
    // Adding italic makes a font unequal to its upright source, and the slant survives a later
    // withSize.
    EXPECT_NE(slanted, Font::boldSystemFont(12));
    EXPECT_TRUE(slanted.withSize(20).isItalic());
}

}  // namespace
}  // namespace platform::ui
