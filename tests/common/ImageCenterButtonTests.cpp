// The image-above-title button: where image and title go (limits, defaults, centring of the stack), the round
// image and border settings, and the press and release colours through touches.

#include "common/ImageCenterButton.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/text/Font.h"
#include "tests/support/ControlTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

using namespace platform::ui;

// Compares each edge within 1e-9 rather than with EXPECT_EQ on the whole rect, so the fractional
// offsets that the halving in the centring can produce do not fail the check.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

class ImageCenterButtonTest : public testsupport::ControlTestFixture {
protected:
    ImageCenterButtonTest() : ControlTestFixture(Color::fromRGB255(240, 240, 240)) {}

    // Builds a button with a solid image of the given size at scale 2 for the normal state. Only
    // when a title is passed does it also set the title, its colour and a 13-point system font.
    // The button is added to the root view so that layout and touches reach it; a caller looping
    // over cases removes it again.
    std::shared_ptr<ImageCenterButton> addButton(Rect frame, Size imageSize,
                                                 std::optional<std::string> title = std::nullopt) {
        auto button = std::make_shared<ImageCenterButton>(frame);
        button->setImage(Image::withColor(Color::fromRGB255(238, 95, 80), imageSize, 2), ControlStateNormal);
        if (title) {
            button->setTitle(*title, ControlStateNormal);
            button->setTitleColor(Color::fromRGB255(102, 102, 102), ControlStateNormal);
            button->titleLabel()->setFont(Font::systemFont(13));
        }
        rootView()->addSubview(button);
        return button;
    }
};

TEST_F(ImageCenterButtonTest, ImageShrinksToItsLimitsAndTheStackIsCentred) {
    struct Case {
        const char* name;
        Rect frame;
        Size image;
        Size maxSize;
        Rect imageFrame;
        Rect titleFrame;
    };
    // Without a title the title height is 14; padding 8 and spacing 10 by default.
    const Case cases[] = {
        {"fits", {0, 100, 100, 100}, {40, 40}, {0, 0}, {30, 18, 40, 40}, {0, 68, 100, 14}},
        {"height limit", {0, 100, 100, 100}, {90, 90}, {0, 0}, {20, 8, 60, 60}, {0, 78, 100, 14}},
        {"width limit", {0, 100, 60, 100}, {56, 28}, {0, 0}, {8, 27, 44, 22}, {0, 59, 60, 14}},
        {"max size", {0, 100, 100, 100}, {60, 40}, {30, 20}, {35, 28, 30, 20}, {0, 58, 100, 14}},
    };
    // The stack is centred in the 100-high frame. In "fits" the stack is 40+10+14=64 high, so the
    // image starts at (100-64)/2=18 and x=(100-40)/2=30, and the title starts at 18+40+10=68. In
    // "height limit" the image may be at most 100-8-8-10-14=60 high, so 90x90 becomes 60x60 at y
    // 8. In "width limit" the 60-wide frame leaves 44 after padding, which scales 56x28 to 44x22
    // at y 27. In "max size" a 30x20 limit halves 60x40.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = addButton(c.frame, c.image);
        // As the first three cases show, a {0, 0} max size leaves only the frame and padding
        // limits in force.
        button->setImageViewMaxSize(c.maxSize);
        button->layoutIfNeeded();
        expectNear(button->imageView()->frame(), c.imageFrame);
        expectNear(button->titleLabel()->frame(), c.titleFrame);
        EXPECT_EQ(button->padding(), 8);
        EXPECT_EQ(button->imageTextSpace(), 10);
        EXPECT_FALSE(button->adjustsImageWhenHighlighted());
        // Taking the button out keeps the next case's lookups and layout free of it.
        button->removeFromSuperview();
    }
}

TEST_F(ImageCenterButtonTest, TitleSitsBelowTheImageAcrossTheFullWidthAndTheStackIsCentred) {
    // The frame sits at x 10, so the checks below also prove that frames are in the button's own
    // coordinates: the image centre is 45, half of the 90 width, and not 55.
    auto button = addButton({10, 100, 90, 90}, {30, 30}, "发布广告");
    button->setBackgroundColor(Color::white());
    button->setImageTextSpace(6);
    button->layoutIfNeeded();
    const Rect image = button->imageView()->frame();
    const Rect title = button->titleLabel()->frame();
    ASSERT_GT(title.height(), 0);
    EXPECT_EQ(title.x(), 0);
    EXPECT_EQ(title.width(), 90);
    EXPECT_EQ(button->titleLabel()->textAlignment(), TextAlignment::Center);
    EXPECT_NEAR(image.midX(), 45, 1e-9);
    EXPECT_NEAR(title.y(), image.maxY() + 6, 1e-9);
    EXPECT_NEAR(image.y(), 90 - title.maxY(), 1e-9);  // as much room above the stack as below it

    // Laying out again changes nothing (the image is not shrunk twice).
    button->setNeedsLayout();
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), image);
    // This only checks that a picture of the laid-out button was produced, not what it looks like.
    EXPECT_FALSE(driver.snapshot("image-center-button").empty());
}

TEST_F(ImageCenterButtonTest, RoundImageAndBorderSettingsReachTheViewOnLayout) {
    auto button = addButton({0, 100, 100, 100}, {40, 40});
    button->setImageIsRound(true);
    button->layoutIfNeeded();
    // The round image gets half its 40-point side as its corner radius, and only once it has been
    // laid out.
    EXPECT_EQ(button->imageView()->cornerRadius(), 20);
    // The qualified View:: calls read the view's own border. This shows that the button's border
    // settings are separate until layout copies them over.
    EXPECT_EQ(button->View::borderWidth(), 0);

    button->setBorderWidth(2);
    button->setBorderColor(Color::red());
    // The new border values reach the view only through another layout pass, so the test asks for
    // one.
    button->setNeedsLayout();
    button->layoutIfNeeded();
    EXPECT_EQ(button->View::borderWidth(), 2);
    EXPECT_EQ(button->View::borderColor(), Color::red());
}

TEST_F(ImageCenterButtonTest, PressingAndReleasingSetTheBackgroundColours) {
    enum class Release { Inside, Outside, Cancel };
    struct Case {
        std::optional<Color> highlighted;
        std::optional<Color> normal;
        Release release;
        Color whilePressed;
        Color afterwards;
    };
    const Color pink = Color::fromRGB255(250, 200, 200);
    const Color cream = Color::fromRGB255(255, 250, 230);
    const Color lightGrey(0.9, 0.9, 0.9, 1);
    // With no colours set, the button turns light grey while pressed and white afterwards. Set
    // colours replace both. Every release path must restore the normal colour: lifting inside,
    // dragging to (150, 450) below the frame that ends at y 200 and lifting there, or cancelling.
    const Case cases[] = {
        {std::nullopt, std::nullopt, Release::Inside, lightGrey, Color::white()},
        {std::nullopt, std::nullopt, Release::Outside, lightGrey, Color::white()},
        {std::nullopt, std::nullopt, Release::Cancel, lightGrey, Color::white()},
        {pink, cream, Release::Inside, pink, cream},
        {pink, cream, Release::Outside, pink, cream},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.release));
        auto button = addButton({100, 100, 100, 100}, {40, 40});
        button->setBackgroundHighlightedColor(c.highlighted);
        button->setBackgroundNormalColor(c.normal);
        TouchDispatcher touches(driver.keyWindow());
        // (150, 150) is the centre of the button's 100..200 frame. The assertion stops the case if
        // the touch reached some other view.
        ASSERT_EQ(touches.touchBegan({150, 150}), button);
        EXPECT_EQ(button->backgroundColor(), c.whilePressed);
        switch (c.release) {
            case Release::Inside: touches.touchEnded({150, 150}); break;
            case Release::Outside:
                touches.touchMoved({150, 450});
                touches.touchEnded({150, 450});
                break;
            case Release::Cancel: touches.touchCancelled(); break;
        }
        EXPECT_EQ(button->backgroundColor(), c.afterwards);
        button->removeFromSuperview();
    }
}

}  // namespace
