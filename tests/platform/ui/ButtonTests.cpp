/*
 * Checks that a Button picks its title, title colour, image and title shadow colour from the
 * current state, lays out its image view and title label inside its bounds, and sizes itself with
 * sizeToFit. Each test builds a button, sets values and then reads either the current* accessors
 * or the subview frames after layoutIfNeeded. Table-driven tests either loop over a local Case
 * array under SCOPED_TRACE, or use a gtest parameterised suite named from each case. Expected
 * sizes come from TextMeasure widths and Font line heights rounded up to half points, so they
 * follow the font metrics and are not fixed pixel values.
 */
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/TextMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
namespace {

// Only the size matters to these tests. Each call makes a new image, and EXPECT_EQ on shared_ptr
// compares pointers, so the state tests check which image object is shown.
std::shared_ptr<Image> imageOf(double w, double h) { return Image::withColor(Color::red(), {w, h}, 2); }

TEST(ButtonStateTest, PerStateValuesFallBackToTheNormalState) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    const auto normalImage = imageOf(10, 10);
    const auto selectedImage = imageOf(12, 12);
    button->setTitle("normal");
    button->setTitle("pressed", ControlStateHighlighted);
    button->setTitleColor(Color::red());
    button->setTitleColor(Color::blue(), ControlStateDisabled);
    button->setImage(normalImage);
    button->setImage(selectedImage, ControlStateSelected);
    // One row per state combination. The last three fields are the values the button must report
    // for that combination.
    struct Case {
        std::string name;
        bool highlighted, selected, enabled;
        std::string title;
        Color color;
        std::shared_ptr<Image> image;
    } cases[] = {
        {"normal", false, false, true, "normal", Color::red(), normalImage},
        {"highlighted", true, false, true, "pressed", Color::red(), normalImage},
        {"selected", false, true, true, "normal", Color::red(), selectedImage},
        {"disabled", false, false, false, "normal", Color::blue(), normalImage},
        // A combination with no value of its own falls back to the normal state, not to its parts.
        {"selected and highlighted", true, true, true, "normal", Color::red(), normalImage},
    };
    // The same button is reused for every row. All three flags are set on each row, so no row
    // inherits state left by the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.enabled);
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->currentTitleColor(), c.color);
        EXPECT_EQ(button->currentImage(), c.image);
        // The subviews show the current values.
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->titleLabel()->textColor(), c.color);
        EXPECT_EQ(button->imageView()->image(), c.image);
        EXPECT_EQ(button->displayedText(), c.title);
    }
}

// A fresh custom button has no title, a white title colour and no image.
TEST(ButtonStateTest, DefaultsAndRemovalOfValues) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    EXPECT_FALSE(button->currentTitle().has_value());
    EXPECT_EQ(button->currentTitleColor(), Color::white());
    EXPECT_EQ(button->currentImage(), nullptr);
    EXPECT_FALSE(button->displayedText().has_value());
    button->setTitle("x");
    // Passing nullopt removes the title entirely, so currentTitle is empty rather than an empty
    // string.
    button->setTitle(std::nullopt);
    EXPECT_FALSE(button->currentTitle().has_value());
    // The button takes touches itself while its title label does not, so taps on the text reach
    // the button.
    EXPECT_TRUE(button->isUserInteractionEnabled());
    EXPECT_FALSE(button->titleLabel()->isUserInteractionEnabled());
}

struct LayoutResult {
    Rect image;
    Rect title;
};

// layoutIfNeeded must run first; without it, the frames read here would be the ones from before
// the latest setters.
LayoutResult layOut(Button& button) {
    button.layoutIfNeeded();
    return {button.imageView()->frame(), button.titleLabel()->frame()};
}

// Worked example: the block is image width 20 plus the title width, centred in 200, so image x =
// (200 - block) / 2. Image y = (44 - 20) / 2 = 12. The title starts at the image's right edge, and
// its middle sits at 44 / 2 = 22.
TEST(ButtonLayoutTest, ImageLeftOfTitleCentredAsABlock) {
    auto button = std::make_shared<Button>(Rect{0, 0, 200, 44});
    button->setImage(imageOf(20, 20));
    button->setTitle("Title");
    // This is the title's natural single-line width, which the laid-out width must match to within
    // half a point.
    const double tw = button->titleLabel()->sizeThatFits({}).width;
    const auto r = layOut(*button);
    const double block = 20 + r.title.width();
    EXPECT_NEAR(r.title.width(), tw, 0.5);
    EXPECT_DOUBLE_EQ(r.image.x(), (200 - block) / 2);
    EXPECT_DOUBLE_EQ(r.image.y(), 12);
    EXPECT_DOUBLE_EQ(r.title.x(), r.image.maxX());
    EXPECT_NEAR(r.title.midY(), 22, 1e-9);
}

TEST(ButtonLayoutTest, EdgeInsetsMoveThePartsByHalfOnCentredContent) {
    struct Case {
        std::string name;
        EdgeInsets content, image, title;
        // Each shift is half of (left minus right) of the image or title inset. For example, the
        // swap row gives the image (40 - (-40)) / 2 = 40 and the title (-20 - 20) / 2 = -20. A
        // content left inset of 20 moves both parts by 10.
        double imageShift, titleShift;  // horizontal moves against no insets
    } cases[] = {
        {"none", {}, {}, {}, 0, 0},
        {"title inset left 10", {}, {}, {0, 10, 0, 0}, 0, 5},
        {"image inset right 10", {}, {0, 0, 0, 10}, {}, -5, 0},
        {"content inset left 20", {0, 20, 0, 0}, {}, {}, 10, 10},
        {"swap by insets", {}, {0, 40, 0, -40}, {0, -20, 0, 20}, 40, -20},
    };
    // Both rects are filled by the "none" row, so that row must stay first for the other rows'
    // shifts to be measured against it.
    Rect baseImage, baseTitle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = std::make_shared<Button>(Rect{0, 0, 200, 44});
        button->setImage(imageOf(20, 20));
        button->setTitle("Title");
        button->setContentEdgeInsets(c.content);
        button->setImageEdgeInsets(c.image);
        button->setTitleEdgeInsets(c.title);
        const auto r = layOut(*button);
        if (c.name == "none") {
            baseImage = r.image;
            baseTitle = r.title;
        }
        EXPECT_NEAR(r.image.x() - baseImage.x(), c.imageShift, 1e-9);
        EXPECT_NEAR(r.title.x() - baseTitle.x(), c.titleShift, 1e-9);
        // Horizontal insets must never move the image vertically.
        EXPECT_DOUBLE_EQ(r.image.y(), baseImage.y());
    }
}

// A 40x60 image in a 100x30 button keeps its width but is squeezed to the 30-point content height,
// and is centred at x = (100 - 40) / 2 = 30. With left and top alignment, a 10x10 image sits at
// the origin.
TEST(ButtonLayoutTest, AlignmentAndOversizedImage) {
    auto button = std::make_shared<Button>(Rect{0, 0, 100, 30});
    button->setImage(imageOf(40, 60));
    auto r = layOut(*button);
    EXPECT_EQ(r.image, (Rect{30, 0, 40, 30}));  // squeezed to the content height
    button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    button->setContentVerticalAlignment(ControlContentVerticalAlignment::Top);
    button->setImage(imageOf(10, 10));
    r = layOut(*button);
    EXPECT_EQ(r.image, (Rect{0, 0, 10, 10}));
}

// A title alone keeps the platform's 6 points above and below only in a button sized by sizeToFit; in a button
// given its size directly (also after a sizeToFit) a top or bottom aligned title sits at that edge.
enum class Sizing { Direct, SizeToFit, ResizedAfterSizeToFit };
// Where the title is expected: flush with the aligned edge, vertically centred, or 6 points from
// the top and bottom.
enum class Place { AtTheEdge, Centred, BetweenThePadding };

struct TitlePlacementCase {
    const char* name;
    Sizing sizing;
    ControlContentVerticalAlignment vertical;
    Place place;
};

class ButtonTitlePlacementTest : public ::testing::TestWithParam<TitlePlacementCase> {};

// Each case sets an alignment, optionally calls sizeToFit and optionally restores the original
// 120x44 frame, then checks the title label's frame against the chosen Place.
TEST_P(ButtonTitlePlacementTest, TitleSitsAtItsEdgeOrBetweenThePaddingBySizing) {
    const TitlePlacementCase& c = GetParam();
    auto button = std::make_shared<Button>(Rect{10, 20, 120, 44});
    button->setTitle("刷新");
    button->setContentVerticalAlignment(c.vertical);
    if (c.sizing != Sizing::Direct) button->sizeToFit();
    // Restoring the frame discards the fitted size, so the title follows the alignment again
    // instead of keeping the padding.
    if (c.sizing == Sizing::ResizedAfterSizeToFit) button->setFrame({10, 20, 120, 44});
    const Rect title = layOut(*button).title;
    const double height = button->bounds().height();
    ASSERT_GT(title.height(), 0);
    switch (c.place) {
        case Place::AtTheEdge:
            if (c.vertical == ControlContentVerticalAlignment::Top) EXPECT_DOUBLE_EQ(title.minY(), 0);
            else EXPECT_DOUBLE_EQ(title.maxY(), height);
            break;
        // Centred means equal space above and below, for example (44 - h) / 2 for a title of
        // height h.
        case Place::Centred: EXPECT_DOUBLE_EQ(title.minY(), (height - title.height()) / 2); break;
        case Place::BetweenThePadding:
            EXPECT_DOUBLE_EQ(title.minY(), 6);
            EXPECT_DOUBLE_EQ(height - title.maxY(), 6);
            // After sizeToFit, the title fills the whole fitted width.
            EXPECT_DOUBLE_EQ(title.width(), button->bounds().width());
            break;
    }
}

// Test names come from each case's name field. Every sized-to-fit alignment gives the same padded
// result.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTitlePlacementTest,
    ::testing::Values(
        TitlePlacementCase{"DirectTop", Sizing::Direct, ControlContentVerticalAlignment::Top, Place::AtTheEdge},
        TitlePlacementCase{"DirectCenter", Sizing::Direct, ControlContentVerticalAlignment::Center, Place::Centred},
        TitlePlacementCase{"DirectBottom", Sizing::Direct, ControlContentVerticalAlignment::Bottom, Place::AtTheEdge},
        TitlePlacementCase{"SizeToFitTop", Sizing::SizeToFit, ControlContentVerticalAlignment::Top,
                           Place::BetweenThePadding},
        TitlePlacementCase{"SizeToFitCenter", Sizing::SizeToFit, ControlContentVerticalAlignment::Center,
                           Place::BetweenThePadding},
        TitlePlacementCase{"SizeToFitBottom", Sizing::SizeToFit, ControlContentVerticalAlignment::Bottom,
                           Place::BetweenThePadding},
        TitlePlacementCase{"ResizedTop", Sizing::ResizedAfterSizeToFit, ControlContentVerticalAlignment::Top,
                           Place::AtTheEdge},
        TitlePlacementCase{"ResizedBottom", Sizing::ResizedAfterSizeToFit, ControlContentVerticalAlignment::Bottom,
                           Place::AtTheEdge}),
    [](const auto& info) { return std::string(info.param.name); });

// Content insets of its own replace the padding.
TEST(ButtonLayoutTest, OwnContentInsetsReplaceTheTitlesPadding) {
    // With content insets of 2 above and below, sizeToFit wraps the title with those insets
    // instead of the 6-point padding, so a top-aligned title starts at y 2.
    auto inset = std::make_shared<Button>();
    inset->setTitle("刷新");
    inset->setContentEdgeInsets({2, 0, 2, 0});
    inset->setContentVerticalAlignment(ControlContentVerticalAlignment::Top);
    inset->sizeToFit();
    EXPECT_DOUBLE_EQ(layOut(*inset).title.minY(), 2);
}

// A check-box style button placing its parts itself.
class CheckBox : public Button {
public:
    // The image is always 9x9, flush left and vertically centred, whatever the image's own size.
    // In a 20-high content rect, y = (20 - 9) / 2 = 5.5.
    Rect imageRectForContentRect(const Rect& rect) const override { return {0, (rect.height() - 9) / 2, 9, 9}; }
    // The title starts 14 points in and takes the rest of the width, so an 80-wide rect gives 80 -
    // 14 = 66.
    Rect titleRectForContentRect(const Rect& rect) const override { return {14, 0, rect.width() - 14, rect.height()}; }
};

TEST(ButtonLayoutTest, SubclassesPlaceImageAndTitle) {
    auto box = std::make_shared<CheckBox>();
    box->setFrame({0, 0, 80, 20});
    box->setImage(imageOf(18, 18));
    box->setTitle("Remember");
    const auto r = layOut(*box);
    // The 18x18 image is ignored here; the override's rect decides the frame.
    EXPECT_EQ(r.image, (Rect{0, 5.5, 9, 9}));
    EXPECT_EQ(r.title, (Rect{14, 0, 66, 20}));
}

// EdgeInsets {2, 3, 4, 5} add 3 + 5 = 8 to the width and 2 + 4 = 6 to the height. The text width
// and line height are first rounded up to half points, for example 28.3 becomes 28.5.
TEST(ButtonLayoutTest, SizeToFitWrapsTheContentWithItsInsets) {
    auto button = std::make_shared<Button>();
    button->setTitle("刷新");
    button->titleLabel()->setFont(Font::systemFont(14.5));
    button->setContentEdgeInsets({2, 3, 4, 5});
    button->sizeToFit();
    const double tw = std::ceil(TextMeasure::width("刷新", Font::systemFont(14.5)) * 2) / 2;
    EXPECT_NEAR(button->bounds().width(), tw + 8, 0.01);
    EXPECT_NEAR(button->bounds().height(), std::ceil(Font::systemFont(14.5).lineHeight() * 2) / 2 + 6, 0.01);
}

// Rounds up to the next half point, for example 17.2 gives ceil(34.4) / 2 = 17.5. The 1e-9 keeps
// an exact 17.5 whose double is a hair above it from becoming 18.
double halfPointsUp(double v) { return std::ceil(v * 2 - 1e-9) / 2; }

// Expected sizes per row: with no content the size is 30x34. A title alone is its text width by
// its line height plus 12 (6 above and below). An image alone is the image's size with no padding.
// An image and a title put their widths side by side, and the taller part (40) sets the height. A
// background image alone sets the size.
TEST(ButtonSizingTest, SizeToFitTakesThePlatformsDefaultInsets) {
    const Font bold = Font::boldSystemFont(20);
    struct Case {
        std::string name;
        std::optional<std::string> title;
        std::optional<Font> font;
        std::shared_ptr<Image> image;
        std::shared_ptr<Image> background;
        Size expected;
    } cases[] = {
        {"empty", std::nullopt, std::nullopt, nullptr, nullptr, {30, 34}},
        {"empty title", "", std::nullopt, nullptr, nullptr, {30, 34}},
        {"title, default font", "确定", std::nullopt, nullptr, nullptr,
         {halfPointsUp(TextMeasure::width("确定", Font::systemFont(15))),
          halfPointsUp(Font::systemFont(15).lineHeight()) + 12}},
        {"title, bold 20", "Sign in", bold, nullptr, nullptr,
         {halfPointsUp(TextMeasure::width("Sign in", bold)), halfPointsUp(bold.lineHeight()) + 12}},
        {"image only", std::nullopt, std::nullopt, imageOf(20, 10), nullptr, {20, 10}},
        {"image and title", "OK", std::nullopt, imageOf(20, 40), nullptr,
         {20 + halfPointsUp(TextMeasure::width("OK", Font::systemFont(15))), 40}},
        {"background picture only", std::nullopt, std::nullopt, nullptr, imageOf(64, 24), {64, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = std::make_shared<Button>(Rect{5, 6, 200, 100});
        if (c.font) button->titleLabel()->setFont(*c.font);
        button->setTitle(c.title);
        button->setImage(c.image);
        button->setBackgroundImage(c.background);
        button->sizeToFit();
        // sizeToFit changes only the size; the origin (5, 6) stays.
        EXPECT_EQ(button->frame().origin, (Point{5, 6}));
        EXPECT_NEAR(button->bounds().width(), c.expected.width, 1e-9);
        EXPECT_NEAR(button->bounds().height(), c.expected.height, 1e-9);
        // intrinsicContentSize must agree with the size sizeToFit chose.
        EXPECT_EQ(button->intrinsicContentSize(), button->bounds().size);
    }
}

// After sizeToFit, the title label spans the whole width and sits 6 points inside the top and
// bottom edges.
TEST(ButtonSizingTest, TitleSitsBetweenTheDefaultInsetsAfterSizeToFit) {
    auto button = std::make_shared<Button>(Rect{0, 0, 200, 100});
    button->setTitle("刷新");
    button->sizeToFit();
    button->layoutIfNeeded();
    const Rect title = button->titleLabel()->frame();
    EXPECT_NEAR(title.x(), 0, 1e-9);
    EXPECT_NEAR(title.y(), 6, 1e-9);
    EXPECT_NEAR(title.width(), button->bounds().width(), 1e-9);
    EXPECT_NEAR(title.maxY(), button->bounds().height() - 6, 1e-9);
}

// The shadow colour is applied to the label only when the shown state resolves to a title. The
// colour comes from the shown state's shadow setting even when the title itself falls back to the
// normal state, as in the last row.
TEST(ButtonStateTest, TitleShadowColourAppliesOnlyWhereTheStateHasATitle) {
    struct Case {
        std::string name;
        std::optional<std::string> normalTitle, highlightedTitle;
        bool highlighted;
        std::optional<Color> expected;
    } cases[] = {
        {"no title at all", std::nullopt, std::nullopt, false, std::nullopt},
        {"normal title", "A", std::nullopt, false, Color::red()},
        {"highlighted title only, shown normal", std::nullopt, "B", false, std::nullopt},
        {"highlighted title only, shown highlighted", std::nullopt, "B", true, Color::blue()},
        {"normal title, shown highlighted", "A", std::nullopt, true, Color::blue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = std::make_shared<Button>(Rect{0, 0, 100, 40});
        button->setTitleShadowColor(Color::red());
        button->setTitleShadowColor(Color::blue(), ControlStateHighlighted);
        button->setTitle(c.normalTitle);
        // The highlighted title is set only when the row has one, so rows without it fall back to
        // the normal title.
        if (c.highlightedTitle) button->setTitle(c.highlightedTitle, ControlStateHighlighted);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(button->titleLabel()->shadowColor(), c.expected);
    }
}

}  // namespace
}  // namespace platform::ui
