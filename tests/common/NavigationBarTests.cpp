// The screen bases and the custom navigation bar, driven through hit-tested taps: which buttons show for a tab
// root and a pushed screen, the back action, the right button area, optional delegate calls, title fitting,
// the swipe-back setting, the refresh flag and the layout helper below the bar.

#include "common/NavigationBarController.h"
#include "common/NavigatonBarView.h"
#include "common/ZPWBaseViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/Driver.h"
#include "platform/ui/views/GestureRecognizer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/TextMeasure.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>

namespace {

using namespace platform::ui;
using platform::testing::Driver;

// Brand red is the expected colour of the bar's background image view; light grey is expected both
// for the screen background and for the bar's bottom line.
const Color kBrandRed = Color::fromRGB255(0xee, 0x5f, 0x50);
const Color kLightGrey = Color::fromRGB255(0xf0, 0xf0, 0xf0);

// Colours equal to within a thousandth per channel (hex colours pass through single precision).
::testing::AssertionResult sameColor(const std::optional<Color>& actual, const Color& expected) {
    if (!actual) return ::testing::AssertionFailure() << "no colour";
    // Each row pairs an actual channel with an expected one. On the first pair that differs by
    // more than 1e-3, the failure prints the actual colour with RGB scaled to 0–255 and alpha left
    // as a fraction.
    const double channels[][2] = {{actual->r, expected.r}, {actual->g, expected.g}, {actual->b, expected.b},
                                  {actual->a, expected.a}};
    for (const auto& c : channels)
        if (std::abs(c[0] - c[1]) > 1e-3)
            return ::testing::AssertionFailure() << "(" << actual->r * 255 << ", " << actual->g * 255 << ", "
                                                 << actual->b * 255 << ", " << actual->a << ")";
    return ::testing::AssertionSuccess();
}

// A tab root: derives directly from the bar base and is the only screen of its stack.
class RootScreen : public NavigationBarController {
    PLATFORM_CLASS(RootScreen, NavigationBarController)
};

// A screen pushed over the root; counts the right button's calls.
class DetailScreen : public ZPWBaseViewController {
    PLATFORM_CLASS(DetailScreen, ZPWBaseViewController)
public:
    // Incremented only by the override below, so a test can count exactly how many taps on the
    // bar's right button reached the screen.
    int rightClicks = 0;
    void rightButtonClick() override { ++rightClicks; }
};

// A subclass of DetailScreen, used to show that the refresh flag treats a covering subclass like a
// screen of its own class.
class DetailSubscreen : public DetailScreen {
    PLATFORM_CLASS(DetailSubscreen, DetailScreen)
};

// A pushed screen of an unrelated class, for the case where being covered turns the refresh flag
// off.
class OtherScreen : public ZPWBaseViewController {
    PLATFORM_CLASS(OtherScreen, ZPWBaseViewController)
};

// Builds the stack every test starts from: a window whose root is a navigation controller holding
// RootScreen. The system navigation bar is hidden, which leaves only the custom bar.
class TestApp : public platform::ApplicationDelegate {
public:
    std::shared_ptr<Window> window;
    std::shared_ptr<RootScreen> root;
    std::shared_ptr<NavigationController> navigation;

    bool didFinishLaunching(platform::Application&, const platform::Value::Dictionary&) override {
        window = std::make_shared<Window>();
        root = std::make_shared<RootScreen>();
        navigation = std::make_shared<NavigationController>(root);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return true;
    }
};

class NavigationBarTest : public ::testing::Test {
protected:
    // The system version is handed to the driver together with the delegate factory;
    // EarlySystemTest passes 6.1 to get the older layout, and every other test uses 9.0.
    void launch(const std::string& systemVersion = "9.0") {
        ASSERT_TRUE(driver.launch([] { return std::make_shared<TestApp>(); },
                                  [systemVersion] { platform::Application::shared().setSystemVersion(systemVersion); }));
        // Runs the work that launching queued, so the root screen is loaded before the test body
        // starts.
        driver.runPending();
    }
    void SetUp() override { launch(); }

    TestApp& app() { return *driver.delegateAs<TestApp>(); }
    // Pushes a new screen of the given type and advances the driver by 1, so the push has
    // completed before the caller inspects the screen.
    template <class Screen>
    std::shared_ptr<Screen> push(bool animated = false) {
        auto screen = std::make_shared<Screen>();
        app().navigation->pushViewController(screen, animated);
        driver.advance(1);
        return screen;
    }
    // Lays out the screen's view first, so that the bar's frames and button visibility reflect the
    // current state when it is returned.
    static std::shared_ptr<NavigatonBarView> barOf(NavigationBarController& screen) {
        screen.view()->layoutIfNeeded();
        return screen.navigationBarView();
    }

    Driver driver;
};

// On the root, style 0 hides both buttons, and a hidden button cannot be found by its id. A pushed
// screen gets style 1: its back button is found by id and has a normal and a pressed image, while
// the hidden right button is still not found.
TEST_F(NavigationBarTest, TabRootShowsNoButtonAndPushedScreenShowsTheBackButtonOnly) {
    auto rootBar = barOf(*app().root);
    EXPECT_EQ(rootBar->navagationBarStyle(), 0);
    EXPECT_TRUE(rootBar->leftButton()->isHidden());
    EXPECT_TRUE(rootBar->rightButton()->isHidden());
    EXPECT_EQ(driver.findById("navgationBarLeftButton"), nullptr);

    auto detail = push<DetailScreen>();
    auto bar = barOf(*detail);
    EXPECT_EQ(bar->navagationBarStyle(), 1);
    auto back = driver.findById("navgationBarLeftButton");
    ASSERT_EQ(back, bar->leftButton());
    ASSERT_NE(bar->leftButton()->imageForState(ControlStateNormal), nullptr);
    EXPECT_EQ(bar->leftButton()->imageForState(ControlStateNormal)->name(), "zpw_return");
    ASSERT_NE(bar->leftButton()->imageForState(ControlStateHighlighted), nullptr);
    EXPECT_EQ(bar->leftButton()->imageForState(ControlStateHighlighted)->name(), "zpw_return_press");
    EXPECT_EQ(driver.findById("navgationBarRightButton"), nullptr);
}

// configNavgationBar sets the title text. The bar itself is white underneath a red background
// image view that has the same 320 by 65 frame.
TEST_F(NavigationBarTest, BarIsRedSixtyFivePointsHighWithBoldWhiteTitleAndBottomLine) {
    auto detail = push<DetailScreen>();
    detail->configNavgationBar("详情");
    auto bar = barOf(*detail);
    EXPECT_EQ(Driver::windowFrame(*bar), (Rect{0, 0, 320, 65}));
    EXPECT_EQ(Driver::windowFrame(*bar->backGroundImgeView()), (Rect{0, 0, 320, 65}));
    EXPECT_TRUE(sameColor(bar->backGroundImgeView()->backgroundColor(), kBrandRed));
    EXPECT_TRUE(sameColor(bar->backgroundColor(), Color::white()));
    EXPECT_TRUE(sameColor(detail->view()->backgroundColor(), kLightGrey));

    auto title = std::dynamic_pointer_cast<Label>(driver.findById("navgationBarCenterTitleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "详情");
    EXPECT_EQ(title->textColor(), Color::white());
    EXPECT_TRUE(title->font().isBold());
    EXPECT_EQ(title->font().size(), 20);
    EXPECT_EQ(title->textAlignment(), TextAlignment::Center);

    // The bottom line: 1 point of light grey along the bar's bottom, drawn above the other parts.
    std::shared_ptr<View> line;
    // The line is picked out as the subview at zPosition 1, the layer order that puts it above the
    // buttons and title.
    for (const auto& sub : bar->subviews())
        if (sub->zPosition() == 1.0) line = sub;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Driver::windowFrame(*line), (Rect{0, 64, 320, 1}));
    EXPECT_TRUE(sameColor(line->backgroundColor(), kLightGrey));
}

// Below the 20-point status strip, the 45-point row is split three ways: 60 points for the left
// button and its label, 200 for the title, and 60 for the right pair, which starts at x 260 (320 −
// 60).
TEST_F(NavigationBarTest, ButtonsAndTitleShareTheFortyFivePointsBelowTheStatusStrip) {
    auto bar = barOf(*push<DetailScreen>());
    EXPECT_EQ(Driver::windowFrame(*bar->leftButton()), (Rect{0, 20, 60, 45}));
    EXPECT_EQ(Driver::windowFrame(*bar->leftLabel()), (Rect{0, 20, 60, 45}));
    EXPECT_EQ(Driver::windowFrame(*bar->rightButton()), (Rect{260, 20, 60, 45}));
    EXPECT_EQ(Driver::windowFrame(*bar->rightLabel()), (Rect{260, 20, 60, 45}));
    EXPECT_EQ(Driver::windowFrame(*bar->titleLabel()), (Rect{60, 20, 200, 45}));
}

// The point 30,42 lies inside the left button's frame (x 0 to 60, y 20 to 65). The pop is
// animated, so the stack is still transitioning until the driver advances, after which only the
// root remains.
TEST_F(NavigationBarTest, BackButtonPopsAnimatedThroughTheEmptyLabelAboveIt) {
    auto detail = push<DetailScreen>();
    auto bar = barOf(*detail);
    // The left label lies above the button, but labels take no touches: the button gets the tap.
    auto taken = driver.tap(Point{30, 42});
    EXPECT_EQ(taken, bar->leftButton());
    EXPECT_TRUE(app().navigation->isTransitioning());
    driver.advance(1);
    EXPECT_EQ(app().navigation->viewControllers().size(), 1u);
    EXPECT_EQ(driver.topViewController(), app().root);
}

// configNavgationBar switches the pushed screen to style 3. The right button has neither an image
// nor a title, yet it still takes taps across its whole frame.
TEST_F(NavigationBarTest, AfterConfigTheBarsRightmostSixtyPointsSendRightButtonClick) {
    auto detail = push<DetailScreen>();
    detail->configNavgationBar("反馈");
    auto bar = barOf(*detail);
    EXPECT_EQ(bar->navagationBarStyle(), 3);
    EXPECT_EQ(bar->rightButton()->imageForState(ControlStateNormal), nullptr);
    EXPECT_FALSE(bar->rightButton()->currentTitle().has_value());

    struct Case {
        double x;
        double y;
        bool reachesRightButton;
    };
    // The right button spans x 260..320 below the 20-point status strip (less the bar's 1-point bottom line);
    // the title and the strip take no taps.
    const Case cases[] = {{261, 42, true}, {319, 21, true}, {290, 63, true},
                          {259, 42, false}, {290, 10, false}, {160, 42, false}};
    // A running count of the taps that should have reached the screen. A single stray or missed
    // tap therefore leaves rightClicks off by one in every later case as well.
    int expected = 0;
    for (const auto& c : cases) {
        driver.tap(Point{c.x, c.y});
        if (c.reachesRightButton) ++expected;
        EXPECT_EQ(detail->rightClicks, expected) << "tap at " << c.x << "," << c.y;
    }
    // The right button only calls the screen; it neither pushes nor pops anything.
    EXPECT_EQ(app().navigation->viewControllers().size(), 2u);
}

// Answers for the left call only; counts any right call that would reach it anyway.
class LeftOnlyDelegate : public NavigatonBarViewDelegate {
public:
    int left = 0;
    int right = 0;
    // Only the left call is reported as supported. The right counter is still kept, so the test
    // can show that the bar skipped that call.
    bool respondsToLeftButtonClick() const override { return true; }
    void leftButtonClick() override { ++left; }
    void rightButtonClick() override { ++right; }
};

// A tap on the right button hits the button but calls neither the delegate nor the screen, because
// the delegate does not report supporting that call. A left tap calls the delegate instead of
// popping, so the stack keeps two screens.
TEST_F(NavigationBarTest, BarNeverSendsACallItsDelegateLacks) {
    auto detail = push<DetailScreen>();
    detail->configNavgationBar("标题");
    auto bar = barOf(*detail);
    auto delegate = std::make_shared<LeftOnlyDelegate>();
    bar->setDelegate(delegate);

    EXPECT_EQ(driver.tap(Point{300, 42}), bar->rightButton());
    EXPECT_EQ(delegate->right, 0);
    EXPECT_EQ(detail->rightClicks, 0);
    driver.tap(Point{30, 42});
    EXPECT_EQ(delegate->left, 1);
    EXPECT_EQ(app().navigation->viewControllers().size(), 2u);

    // The delegate is not retained: once it is gone, taps do nothing.
    delegate.reset();
    EXPECT_EQ(bar->delegate(), nullptr);
    driver.tap(Point{30, 42});
    driver.tap(Point{300, 42});
    // The advance gives any animated pop time to run before the stack is counted, so a late pop
    // would still be caught.
    driver.advance(1);
    EXPECT_EQ(app().navigation->viewControllers().size(), 2u);
}

// A two-character title keeps the 20-point font. A long title must be drawn with a smaller
// effective font whose measured width fits the label (allowing half a point for rounding), and
// still on one line.
TEST_F(NavigationBarTest, TitleShrinksToFitBetweenTheButtonAreas) {
    auto detail = push<DetailScreen>();
    const std::string shortTitle = "公告";
    const std::string longTitle = "一个非常非常长的标题文字需要缩小才能完整地显示出来";
    struct Case {
        std::string title;
        bool shrinks;
    };
    for (const auto& c : {Case{shortTitle, false}, Case{longTitle, true}}) {
        detail->configNavgationBar(c.title);
        auto bar = barOf(*detail);
        const auto& label = *bar->titleLabel();
        const Font drawn = label.effectiveFont();
        EXPECT_EQ(drawn.size() < 20, c.shrinks) << c.title;
        EXPECT_LE(TextMeasure::width(c.title, drawn), label.bounds().width() + 0.5) << c.title;
        EXPECT_EQ(label.displayedLineCount(), 1) << c.title;
    }
}

// Styles 0 to 3 follow a table: 0 shows no button, 1 the left, 2 the right, 3 both. Values outside
// the table leave the previous state in place, so 7 and -1 come right after 2 and keep its
// right-only state.
TEST_F(NavigationBarTest, StylesShowTheButtonsOfTheTableAndOtherValuesChangeNothing) {
    auto bar = barOf(*push<DetailScreen>());
    struct Case {
        int style;
        bool left;
        bool right;
    };
    const Case cases[] = {{3, true, true}, {0, false, false}, {1, true, false}, {2, false, true}, {7, false, true},
                          {-1, false, true}};
    for (const auto& c : cases) {
        bar->setNavagationBarStyle(c.style);
        EXPECT_EQ(bar->leftButton()->isHidden(), !c.left) << c.style;
        EXPECT_EQ(bar->rightButton()->isHidden(), !c.right) << c.style;
    }
}

// Each pass first sets the gesture to the opposite of what the screen should leave, so the check
// proves that appearing wrote it. A screen that does not close the gesture enables it, and one
// that closes it disables it.
TEST_F(NavigationBarTest, DidAppearEnablesThePopGestureUnlessTheScreenClosesIt) {
    auto gesture = app().navigation->interactivePopGestureRecognizer();
    ASSERT_NE(gesture, nullptr);
    for (bool close : {false, true, false}) {
        gesture->setEnabled(close);
        auto screen = std::make_shared<DetailScreen>();
        screen->setCloseInteractiveGesture(close);
        app().navigation->pushViewController(screen, false);
        driver.advance(1);
        EXPECT_EQ(gesture->isEnabled(), !close);
    }
}

// A freshly pushed screen is able to refresh, and the will-enter-foreground notification turns the
// flag off.
TEST_F(NavigationBarTest, RefreshFlagFollowsForegroundAndTheScreenOnTop) {
    auto detail = push<DetailScreen>();
    EXPECT_TRUE(detail->isCanRefresh());
    platform::NotificationCenter::defaultCenter().post(platform::Application::WillEnterForegroundNotification);
    EXPECT_FALSE(detail->isCanRefresh());

    // Covered by a screen of its own class (or a subclass): YES; by another class: NO; popped: NO.
    struct Case {
        std::function<std::shared_ptr<ViewController>()> make;
        bool expected;
    };
    const Case cases[] = {
        {[] { return std::make_shared<DetailScreen>(); }, true},
        {[] { return std::make_shared<DetailSubscreen>(); }, true},
        {[] { return std::make_shared<OtherScreen>(); }, false},
    };
    for (const auto& c : cases) {
        // The flag is preset to the opposite of the expected value, so each case proves that being
        // covered set it. Popping the cover afterwards returns the stack to the detail screen for
        // the next case.
        detail->setIsCanRefresh(!c.expected);
        app().navigation->pushViewController(c.make(), false);
        driver.advance(1);
        EXPECT_EQ(detail->isCanRefresh(), c.expected);
        app().navigation->popViewController(false);
        driver.advance(1);
    }
    // The flag is set to true first, so the final check shows that popping the screen itself is
    // what clears it.
    detail->setIsCanRefresh(true);
    app().navigation->popViewController(false);
    driver.advance(1);
    EXPECT_FALSE(detail->isCanRefresh());
}

// The view spans the full width, from the bar's bottom at y 65 down to the 568-point screen
// bottom. It is 49 points shorter when showBottom is set: 568 − 65 − 49 = 454.
TEST_F(NavigationBarTest, NearByPlacesAViewBelowTheBarOptionallyAboveATabBar) {
    auto detail = push<DetailScreen>();
    for (bool showBottom : {false, true}) {
        auto content = std::make_shared<View>();
        detail->view()->addSubview(content);
        detail->nearByNavigationBarView(content, showBottom);
        detail->view()->layoutIfNeeded();
        EXPECT_EQ(Driver::windowFrame(*content), (Rect{0, 65, 320, 568.0 - 65 - (showBottom ? 49 : 0)}));
    }
}

// The top offset is measured from the bar's bottom and the bottom offset from the screen's bottom.
// A top of −1 moves the view up onto the bar's 1-point line at y 64, and a bottom of −44 raises
// the lower edge by 44, giving a height of 568 − 64 − 44 = 460.
TEST_F(NavigationBarTest, PinningPlacesAViewUnderTheBarWithItsOffsets) {
    auto detail = push<DetailScreen>();
    struct Case {
        double top, bottom;
        Rect frame;
    };
    for (const auto& c : {Case{0, 0, {0, 65, 320, 568 - 65}}, Case{-1, -44, {0, 64, 320, 568 - 64 - 44}}}) {
        auto content = std::make_shared<View>();
        detail->view()->addSubview(content);
        detail->pinUnderNavigationBar(content, c.top, c.bottom);
        detail->view()->layoutIfNeeded();
        EXPECT_EQ(Driver::windowFrame(*content), c.frame) << c.top << " " << c.bottom;
    }
}

// Both kinds of base screen, the tab root and a pushed screen, refuse autorotation and keep the
// status bar visible.
TEST_F(NavigationBarTest, BaseScreensNeitherRotateNorHideTheStatusBar) {
    auto detail = push<DetailScreen>();
    EXPECT_FALSE(detail->shouldAutorotate());
    EXPECT_FALSE(detail->prefersStatusBarHidden());
    EXPECT_FALSE(app().root->shouldAutorotate());
    EXPECT_FALSE(app().root->prefersStatusBarHidden());
}

// Repeats the standard launch with system version 6.1 instead of the default 9.0.
class EarlySystemTest : public NavigationBarTest {
protected:
    void SetUp() override { launch("6.1"); }
};

// Under version 7 the bar keeps no 20-point status strip, so the buttons and title take its full
// 65-point height. Appearing leaves the pop gesture disabled, as the test set it.
TEST_F(EarlySystemTest, BeforeVersionSevenTheBarUsesAllItsHeightAndTheGestureIsLeftAlone) {
    auto gesture = app().navigation->interactivePopGestureRecognizer();
    gesture->setEnabled(false);
    auto bar = barOf(*push<DetailScreen>());
    EXPECT_EQ(Driver::windowFrame(*bar->leftButton()), (Rect{0, 0, 60, 65}));
    EXPECT_EQ(Driver::windowFrame(*bar->titleLabel()), (Rect{60, 0, 200, 65}));
    EXPECT_FALSE(gesture->isEnabled());

    auto content = std::make_shared<View>();
    // The top view controller is the screen just pushed; it is cast back so content can be added
    // to it.
    auto screen = std::static_pointer_cast<DetailScreen>(driver.topViewController());
    screen->view()->addSubview(content);
    // Even with showBottom set, the early layout gives the full height below the bar (568 − 65)
    // with no 49-point reduction.
    screen->nearByNavigationBarView(content, true);
    screen->view()->layoutIfNeeded();
    EXPECT_EQ(Driver::windowFrame(*content), (Rect{0, 65, 320, 568 - 65}));
}

// Each style as drawn: the bar without buttons (style 0) with the back button on the left (1, 3) and the right
// button on the right (2, 3), the title the same in all.
TEST_F(NavigationBarTest, EachBarStyleDrawsItsButtonsAndTheSameTitle) {
    auto detail = push<DetailScreen>();
    detail->configNavgationBar("导航栏");
    auto bar = barOf(*detail);
    // The right button gets a title so that styles 2 and 3 draw something visible in its place;
    // the frames are read under style 3, where both buttons are laid out.
    bar->rightButton()->setTitle("提交");
    bar->setNavagationBarStyle(3);
    driver.keyWindow()->layoutIfNeeded();
    const Rect left = Driver::windowFrame(*bar->leftButton());
    const Rect right = Driver::windowFrame(*bar->rightButton());
    const Rect title = Driver::windowFrame(*bar->titleLabel());
    bar->setNavagationBarStyle(0);
    // The style-0 render is the reference each style is compared against inside the recorded
    // rectangles. It must show detail in the title area, or the title comparison could pass
    // against an empty bar.
    const testsupport::PixelProbe bare(driver.render());
    EXPECT_TRUE(bare.showsDetail(title));
    for (int style = 0; style <= 3; ++style) {
        SCOPED_TRACE(style);
        bar->setNavagationBarStyle(style);
        // Each style's snapshot is saved under its own name and must not be empty; the pixel
        // checks use a separate render.
        EXPECT_FALSE(driver.snapshot("navigation_bar_style_" + std::to_string(style)).empty());
        const testsupport::PixelProbe drawn(driver.render());
        const bool leftShown = style == 1 || style == 3;
        const bool rightShown = style == 2 || style == 3;
        // A shown button changes what its place shows; a hidden one leaves it as the bare bar draws it.
        EXPECT_EQ(!drawn.sameAs(left, bare), leftShown);
        EXPECT_EQ(!drawn.sameAs(right, bare), rightShown);
        EXPECT_TRUE(drawn.sameAs(title, bare));
    }
}

}  // namespace
