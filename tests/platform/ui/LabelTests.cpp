/*
 * Tests the text label: its defaults, sizeToFit and intrinsic size under line limits and wrap
 * widths, shrinking the font to fit the width, drawing text and shadow through a recording
 * painter, and when its cached text layout is rebuilt. Line counts are read back from heights by
 * dividing by the font's line height, so the checks hold whatever exact widths the text measurer
 * gives. The layout-cache tests compare a label changed after drawing with a fresh label given the
 * same change from the start, so a stale cached value shows up as a difference.
 */
#include "platform/ui/views/Label.h"
#include "platform/ui/text/TextMeasure.h"

#include "RecordingPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
namespace {

// The cases rely on this text wrapping to more than two lines at 100 points with the 14-point
// system font.
const std::string longText = "The quick brown fox jumps over the lazy dog again and again";

// Rounds to the nearest whole line, so a height of 3.1 line heights counts as 3 lines.
int linesIn(double height, const Font& font) { return static_cast<int>(std::lround(height / font.lineHeight())); }

// A new label shows one line, truncates at the tail and takes no touches.
TEST(LabelTest, TakesNoTouchesByDefault) {
    Label label;
    EXPECT_FALSE(label.isUserInteractionEnabled());
    EXPECT_EQ(label.numberOfLines(), 1);
    EXPECT_EQ(label.lineBreakMode(), LineBreakMode::TruncateTail);
}

// Example: one line at width 100 grows wider than 100 because the whole text stays on that line.
// Unlimited lines keep within 100 and wrap past two lines. A width of 0 gives a single line as
// wide as the text.
TEST(LabelTest, SizeToFitWrapsAtTheCurrentWidthByLineCount) {
    const Font font = Font::systemFont(14);
    struct Case {
        int numberOfLines;
        double width;
        int expectedLines;  // 0: more than two
        bool widthKept;     // the fitted width is within the starting width
    } cases[] = {
        {1, 100, 1, false},  // one line: as wide as the text
        {0, 100, 0, true},   // any number: wraps at the width
        {2, 100, 2, true},   // capped at two lines
        {0, 0, 1, false},    // no width: one line
        {0, 1000, 1, true},  // wide enough: one line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.numberOfLines << " lines, width " << c.width);
        // The starting height of 10 has no bearing on the result, since sizeToFit sets both sides.
        Label label(Rect{0, 0, c.width, 10});
        label.setFont(font);
        label.setNumberOfLines(c.numberOfLines);
        label.setText(longText);
        label.sizeToFit();
        const Size size = label.bounds().size;
        if (c.expectedLines > 0) {
            EXPECT_EQ(linesIn(size.height, font), c.expectedLines);
        } else {
            EXPECT_GT(linesIn(size.height, font), 2);
        }
        // Both sides are bools, so a case fails whether the width grew when it should have stayed
        // or stayed when it should have grown.
        EXPECT_EQ(size.width <= c.width, c.widthKept);
        // Fitting changes only the size and keeps the origin where it was.
        EXPECT_EQ(label.frame().origin, (Point{0, 0}));
    }
}

TEST(LabelTest, EmptyTextFitsToZeroAndHasNoVisibleText) {
    Label label(Rect{0, 0, 50, 50});
    // With no text, the label fits to 0 by 0 and displayedText is empty, not an empty string.
    label.sizeToFit();
    EXPECT_EQ(label.bounds().size, (Size{0, 0}));
    EXPECT_FALSE(label.displayedText().has_value());
    label.setText("Hi");
    EXPECT_EQ(label.displayedText(), "Hi");
}

TEST(LabelTest, IntrinsicSizeIsOneLineUnlessAWrapWidthIsPreferred) {
    Label label;
    label.setFont(Font::systemFont(14));
    label.setText(longText);
    label.setNumberOfLines(0);
    const Size single = label.intrinsicContentSize();
    EXPECT_EQ(linesIn(single.height, label.font()), 1);
    // Without a preferred width, the intrinsic size is a single line at least as wide as the
    // measured text, even with unlimited lines.
    EXPECT_GE(single.width, TextMeasure::width(longText, label.font()));
    // A preferred width of 120 makes the intrinsic size wrap within it.
    label.setPreferredMaxLayoutWidth(120);
    const Size wrapped = label.intrinsicContentSize();
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GT(linesIn(wrapped.height, label.font()), 1);
}

TEST(LabelTest, ShrinksToFitTheWidthDownToTheMinimumScale) {
    const Font font = Font::systemFont(20);
    const std::string text = "Shrink this text to fit";
    const double full = TextMeasure::width(text, font);
    struct Case {
        bool adjusts;
        double minimumScale;
        double widthFraction;  // label width as a fraction of the full text width
        // Example: at 0.7 of the full width, the font has to drop to about 0.7 of 20 = 14. With a
        // minimum of 0.8 at half width it stops at 0.8 of 20 = 16 and overflows. Below a minimum
        // of 0 there is no floor.
        double expectedSize;   // 0: shrunk just enough to fit
    } cases[] = {
        {false, 0.5, 0.7, 20},   // not adjusting
        {true, 0, 0.7, 0},       // no minimum scale: shrinks as far as needed
        {true, 0.5, 1.2, 20},    // fits already
        {true, 0.5, 0.7, 0},     // shrinks until it fits
        {true, 0.8, 0.5, 16},    // stops at the minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.adjusts << " " << c.minimumScale << " " << c.widthFraction);
        Label label(Rect{0, 0, full * c.widthFraction, 30});
        label.setFont(font);
        label.setText(text);
        label.setAdjustsFontSizeToFitWidth(c.adjusts);
        label.setMinimumScaleFactor(c.minimumScale);
        // effectiveFont is derived from the bounds and the shrink settings. The label's own font
        // is left alone.
        const Font used = label.effectiveFont();
        if (c.expectedSize > 0) {
            EXPECT_NEAR(used.size(), c.expectedSize, 1e-9);
        } else {
            // A fit at about 0.7 of the width has to land between 12 and 15 points. The bounds
            // leave room for the measurer not scaling exactly with size.
            EXPECT_LT(used.size(), 20 * 0.75);
            EXPECT_GT(used.size(), 20 * 0.6);
            // The shrunk text must fit the label's width, give or take rounding.
            EXPECT_LE(TextMeasure::width(text, used), label.bounds().width() + 1e-6);
        }
        EXPECT_EQ(label.font().size(), 20);  // the label's own font is unchanged
    }
}

TEST(LabelTest, DrawsCentredOrTopAlignedWithTailTruncationAndShadow) {
    Label label(Rect{0, 0, 80, 100});
    label.setFont(Font::systemFont(14));
    label.setText(longText);
    label.setShadowColor(Color::black());
    label.setShadowOffset({0, 0.8});
    label.setTextColor(Color::red());
    uitest::RecordingPainter painter;
    label.draw(painter, label.bounds());
    // The shadow is drawn first in its own colour and the text on top, so exactly two text draws
    // are recorded.
    ASSERT_EQ(painter.texts.size(), 2u);
    const auto& shadow = painter.texts[0];
    const auto& text = painter.texts[1];
    EXPECT_EQ(shadow.color, Color::black());
    // The shadow sits 0.8 below the text, as its offset says.
    EXPECT_NEAR(shadow.origin.y - text.origin.y, 0.8, 1e-9);
    EXPECT_EQ(text.color, Color::red());
    EXPECT_EQ(text.lines, 1);  // one line, truncated
    const double lineHeight = label.font().lineHeight();
    // With one line in a 100-point label, the text is centred vertically at (100 - lineHeight)/2.
    EXPECT_NEAR(text.origin.y, (100 - lineHeight) / 2, 0.5);

    label.setVerticalAlignment(LabelVerticalAlignment::Top);
    label.setNumberOfLines(0);
    uitest::RecordingPainter top;
    label.draw(top, label.bounds());
    // Top alignment starts the text at y 0, and unlimited lines let it wrap.
    EXPECT_EQ(top.texts.back().origin.y, 0);
    EXPECT_GT(top.texts.back().lines, 1);
    // Lines are limited by what the height holds.
    EXPECT_LE(top.texts.back().lines, static_cast<int>(100 / lineHeight) + 1);
}

TEST(LabelTest, ChangingTheTextAsksTheSuperviewForLayout) {
    auto parent = std::make_shared<View>();
    auto label = std::make_shared<Label>();
    parent->addSubview(label);
    parent->layoutIfNeeded();
    EXPECT_FALSE(parent->needsLayout());
    // New text can change the label's size, so the parent is marked for layout.
    label->setText("New");
    EXPECT_TRUE(parent->needsLayout());
}

TEST(LabelTest, KeepsItsLayoutUntilWhatItLaysOutChanges) {
    // A label drawn, changed and drawn again draws what a label made with the change from the start draws.
    const auto none = [](Label&) {};
    // Shrinking on one line is set up first so that changing the minimum scale has an effect to
    // check.
    const auto shrinking = [](Label& l) {
        l.setAdjustsFontSizeToFitWidth(true);
        l.setNumberOfLines(1);
    };
    struct Case {
        const char* name;
        std::function<void(Label&)> setup;  // before the first drawing
        std::function<void(Label&)> change;
    } cases[] = {
        {"text", none, [](Label& l) { l.setText("Another text, long enough to wrap over a few lines of the label"); }},
        {"font", none, [](Label& l) { l.setFont(Font::boldSystemFont(19)); }},
        {"alignment", none, [](Label& l) { l.setTextAlignment(TextAlignment::Right); }},
        {"lines", none, [](Label& l) { l.setNumberOfLines(2); }},
        {"break mode", none, [](Label& l) { l.setLineBreakMode(LineBreakMode::CharWrap); }},
        {"shrinking", none, [](Label& l) { l.setAdjustsFontSizeToFitWidth(true); }},
        {"minimum scale", shrinking, [](Label& l) { l.setMinimumScaleFactor(0.9); }},
        {"width", none, [](Label& l) { l.setFrame({0, 0, 60, 100}); }},
        {"height", none, [](Label& l) { l.setFrame({0, 0, 120, 30}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every label starts at 120 by 100 with the 14-point font and unlimited lines, so the
        // changed label and the fresh one differ only by history.
        const auto make = [&] {
            auto label = std::make_unique<Label>(Rect{0, 0, 120, 100});
            label->setFont(Font::systemFont(14));
            label->setNumberOfLines(0);
            label->setText(longText);
            c.setup(*label);
            return label;
        };
        const auto label = make();
        uitest::RecordingPainter before;
        label->draw(before, label->bounds());
        // Measuring at width 90 between the two draws runs layout at another size. A layout cached
        // from that measurement must not turn up in the second draw.
        label->sizeThatFits({90, 0});
        c.change(*label);
        uitest::RecordingPainter after;
        label->draw(after, label->bounds());

        const auto fresh = make();
        c.change(*fresh);
        uitest::RecordingPainter expected;
        fresh->draw(expected, fresh->bounds());

        // No shadow is set, so each draw records exactly one text.
        ASSERT_EQ(after.texts.size(), 1u);
        ASSERT_EQ(expected.texts.size(), 1u);
        const auto& a = after.texts[0];
        const auto& e = expected.texts[0];
        EXPECT_EQ(a.text, e.text);
        EXPECT_EQ(a.lines, e.lines);
        EXPECT_EQ(a.fontSize, e.fontSize);
        EXPECT_EQ(a.origin, e.origin);
        // The laid-out alignment, break mode and size must also match the fresh label's, not just
        // the drawn result.
        const TextLayout& drawn = label->layoutForBounds(label->bounds());
        const TextLayout& made = fresh->layoutForBounds(fresh->bounds());
        EXPECT_EQ(drawn.alignment(), made.alignment());
        EXPECT_EQ(drawn.lineBreakMode(), made.lineBreakMode());
        EXPECT_EQ(drawn.size(), made.size());
        // Measuring after the change must also agree with a label that never had the earlier
        // layout.
        EXPECT_EQ(label->sizeThatFits({90, 0}), fresh->sizeThatFits({90, 0}));
    }
}

TEST(LabelTest, DrawingAgainUnchangedReusesTheLayout) {
    Label label(Rect{0, 0, 120, 100});
    label.setNumberOfLines(0);
    label.setText(longText);
    const TextLayout* first = &label.layoutForBounds(label.bounds());
    // Identity of the Pango layout pointer shows whether the layout was rebuilt.
    const PangoLayout* drawn = first->pangoLayout();
    label.setTextColor(Color::red());  // colours are not laid out
    label.setShadowColor(Color::black());
    // Colour changes leave the cached layout in place, so the same Pango layout comes back.
    EXPECT_EQ(label.layoutForBounds(label.bounds()).pangoLayout(), drawn);
}

}  // namespace
}  // namespace platform::ui
