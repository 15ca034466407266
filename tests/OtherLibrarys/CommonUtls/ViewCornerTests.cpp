/*
 * Tests the corner helpers on an image view, a plain view and a button. Each case first sets a red
 * border, then checks the radius, that clipping is on, that the border colour is cleared and that
 * the border width is 0.1. The default radius is half the width for a plain view (30 wide gives
 * 15), but 5 for a button even when called through a View reference.
 */
#include "OtherLibrarys/CommonUtls/ViewCorner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace platform::ui;

namespace {

TEST(ViewCornerTest, RoundsClipsAndClearsTheBorder) {
    struct Case {
        std::string name;
        std::shared_ptr<View> view;
        std::function<void(View&)> apply;
        double radius;
    } cases[] = {
        {"image view with radius", std::make_shared<ImageView>(Rect{0, 0, 40, 40}),
         [](View& v) { cornerRadius(static_cast<ImageView&>(v), 6); }, 6},
        {"view default: half the width", std::make_shared<View>(Rect{0, 0, 30, 60}),
         [](View& v) { cornerRadiusDefault(v); }, 15},
        {"button default: 5 even as a view", std::make_shared<Button>(Rect{0, 0, 80, 80}),
         [](View& v) { cornerRadiusDefault(v); }, 5},
        {"button with radius", std::make_shared<Button>(Rect{0, 0, 80, 80}),
         [](View& v) { cornerRadius(static_cast<Button&>(v), 12); }, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The red border is set first so that its clearing to the clear colour can be seen.
        c.view->setBorderColor(Color::red());
        c.apply(*c.view);
        EXPECT_DOUBLE_EQ(c.view->cornerRadius(), c.radius);
        EXPECT_TRUE(c.view->masksToBounds());
        EXPECT_EQ(c.view->borderColor(), Color::clear());
        EXPECT_DOUBLE_EQ(c.view->borderWidth(), 0.1);
    }
}

}  // namespace
