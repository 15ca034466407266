/*
 * Checks the plain value types and the screen. Rects treat their far edges as outside, transforms
 * compose and invert, colour components are clamped to 0..1, size texts parse only in a strict
 * width-x-height form, and the main screen keeps its scale of 2 while ignoring sizes with a zero
 * side.
 */
#include "platform/foundation/Environment.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Screen.h"

#include <gtest/gtest.h>

#include <numbers>

namespace platform::ui {
namespace {

TEST(GeometryTest, RectsContainHalfOpenAndIntersect) {
    const Rect r{10, 10, 20, 20};
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_FALSE(r.contains({30, 10}));
    EXPECT_FALSE(r.contains({10, 30}));
    // The rect spans 10 to 30 on each axis, so a rect over 20..40 overlaps it in 20..30, a 10 by
    // 10 square. A rect starting at 30 only touches the far edge, so the overlap is empty.
    EXPECT_EQ(r.intersection({20, 20, 20, 20}), (Rect{20, 20, 10, 10}));
    EXPECT_TRUE(r.intersection({30, 30, 5, 5}).isEmpty());
    EXPECT_EQ(r.unionWith({0, 0, 5, 5}), (Rect{0, 0, 30, 30}));
    // The insets are read as top, left, bottom, right: x is 10+2, y is 10+1, the width is 20-2-4 =
    // 14 and the height is 20-1-3 = 16.
    EXPECT_EQ(r.inset({1, 2, 3, 4}), (Rect{12, 11, 14, 16}));
    // A negative size counts from the other side.
    EXPECT_EQ(Rect(10, 10, -5, -5).minX(), 5);
}

TEST(GeometryTest, TransformsComposeAndInvert) {
    const auto t = AffineTransform::makeScale(2, 3).translated(5, 7);  // translate, then scale
    // The point is moved first and scaled second: x is (1+5)*2 = 12 and y is (1+7)*3 = 24.
    EXPECT_EQ(t.apply(Point{1, 1}), (Point{12, 24}));
    const auto back = t.inverted();
    const Point p = back.apply(t.apply(Point{3, -4}));
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, -4, 1e-12);
    // A positive quarter turn carries the x axis onto the y axis, so (1,0) goes to (0,1).
    const Point q = AffineTransform::makeRotation(std::numbers::pi / 2).apply(Point{1, 0});
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);
    // A zero scale has no inverse, and inverted() then hands back the same transform.
    EXPECT_EQ(AffineTransform::makeScale(0, 0).inverted(), AffineTransform::makeScale(0, 0));
}

TEST(ColorTest, ComponentsAreClampedAndBuiltFrom255) {
    EXPECT_EQ(Color::fromRGB255(238, 95, 80), Color(238 / 255.0, 95 / 255.0, 80 / 255.0));
    EXPECT_EQ(Color::fromHex(0xee5f50), Color::fromRGB255(238, 95, 80));
    // Each component is clamped on its own: 2 becomes 1, -1 becomes 0 and the alpha of 7 becomes
    // 1.
    EXPECT_EQ(Color(2, -1, 0.5, 7), Color(1, 0, 0.5, 1));
    EXPECT_TRUE(Color::clear().isClear());
}

// An empty expected size marks a text that must be rejected: a missing side, another separator, a
// sign, a zero side, exponent notation, a number too large or a null pointer. Only the separator's
// case is free.
TEST(ScreenTest, SizeTextsParseOrAreRejected) {
    struct Case {
        const char* text;
        Size size;
    } cases[] = {
        {"320x568", {320, 568}}, {"375X667", {375, 667}}, {"x568", {}},     {"320x", {}},
        {"320*568", {}},         {"-1x5", {}},            {"0x568", {}},    {nullptr, {}},
        {"3e2x568", {}},         {"99999999x1", {}},
    };
    // A null text is printed as "null" because streaming a null char pointer is undefined.
    for (const auto& c : cases) EXPECT_EQ(Screen::parseSize(c.text), c.size) << (c.text ? c.text : "null");
}

TEST(ScreenTest, MainScreenIsConfigurableAndDrawsAtScale2) {
    EnvironmentScope environment;
    auto& screen = Screen::main();
    EXPECT_EQ(screen.scale(), 2);
    screen.setBoundsSize({375, 667});
    EXPECT_EQ(screen.bounds(), (Rect{0, 0, 375, 667}));
    // A size with a zero side leaves the earlier 375 by 667 bounds in place.
    screen.setBoundsSize({0, 100});  // ignored
    EXPECT_EQ(screen.bounds().size, (Size{375, 667}));
}

}  // namespace
}  // namespace platform::ui
