// The loading facade and the shared tip view: the tip's box and wrapping, its look, its timing when tips
// follow each other, that it blocks taps, the loading mode's layout, look and one-shot close callback, and the
// activity overlays, driven through the test driver on the virtual clock.

#include "common/ZPWLoading.h"
#include "common/ZPWToolLoadingView.h"
#include "platform/foundation/Application.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;
using platform::testing::Driver;

// A screen with a button in its lower part; tips and overlays show over the whole screen.
class HostScreen : public ViewController {
    PLATFORM_CLASS(HostScreen, ViewController)
public:
    // Counts touch-ups on the button, so a test can prove that a tap never reached it.
    int taps = 0;
    std::shared_ptr<Button> button;

    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        button = Button::buttonWithType(ButtonType::Custom);
        // The button spans y 400 to 500 across the full width. The tap points 450, 405 and 495
        // below all land inside it.
        button->setFrame({0, 400, 320, 100});
        button->setTitle("下面的按钮");
        button->setTitleColor(Color::black());
        button->addAction([this](Control&) { ++taps; }, ControlEventTouchUpInside);
        view()->addSubview(button);
    }
};

class HostApp : public platform::ApplicationDelegate {
public:
    std::shared_ptr<Window> window;
    std::shared_ptr<HostScreen> screen;

    bool didFinishLaunching(platform::Application&, const platform::Value::Dictionary&) override {
        window = std::make_shared<Window>();
        screen = std::make_shared<HostScreen>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        return true;
    }
};

// Weighted luminance, with each component taken in the 0–1 range.
double luminance(const Color& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// An unset colour never matches. The small tolerance absorbs rounding from the 0–255 scale.
bool sameColor(const std::optional<Color>& a, const Color& b) {
    return a && std::abs(a->r - b.r) < 1e-3 && std::abs(a->g - b.g) < 1e-3 && std::abs(a->b - b.b) < 1e-3 &&
           std::abs(a->a - b.a) < 1e-3;
}

class ZPWLoadingTest : public ::testing::Test {
protected:
    // Sets the screen size before the delegate runs. Tests that need a new screen or a fresh
    // timeline call this again.
    void launch(Size screen = {320, 568}) {
        ASSERT_TRUE(driver.launch([] { return std::make_shared<HostApp>(); },
                                  [screen] { Screen::main().setBoundsSize(screen); }));
        // The shared view outlives every test's window: start each test with it out of any host.
        ZPWLoading::ZPWHideInWindow();
        // Reports tip text only while the tip view is in a window and its label is visible. A
        // detached or hidden tip therefore reads as nullopt.
        driver.setTipTextProvider([this]() -> std::optional<std::string> {
            const auto& label = *tipView()->titleLabel();
            if (!tipView()->window() || !Driver::isVisible(label)) return std::nullopt;
            return label.text();
        });
        driver.runPending();
    }
    void SetUp() override { launch(); }

    HostScreen& screen() { return *driver.delegateAs<HostApp>()->screen; }
    std::shared_ptr<View> host() { return screen().view(); }
    static std::shared_ptr<ZPWToolLoadingView> tipView() {
        return ZPWLoading::sharedManager().getZPWToolLoadingView();
    }
    // Moves the virtual clock to `time` seconds after launch.
    void advanceTo(double time) { driver.advance(time - platform::RunLoop::main().now()); }

    Driver driver;
};

// On a 320×568 host the box is centred at (160, 284). It is the label size plus 40 in each
// dimension, and the label wraps once it would exceed 210 points.
TEST_F(ZPWLoadingTest, TipBoxIsTheTextPlusFortyEachWayCentredAndWrapsAtTwoHundredTenPoints) {
    struct Case {
        std::string text;
        bool wraps;
    };
    const Case cases[] = {{"登录成功!", false},
                          {"系统繁忙,稍后再试", false},
                          {"这是一条很长的提示文字，它超过了提示框的最大宽度，所以需要换行显示完整的内容", true}};
    for (const auto& c : cases) {
        ZPWLoading::ZPWToolTipInWindow(c.text, host());
        auto view = tipView();
        ASSERT_EQ(view->superview(), host());
        EXPECT_EQ(view->frame(), host()->bounds());
        EXPECT_EQ(driver.tipText(), c.text);

        const Rect label = view->titleLabel()->frame();
        const Rect content = view->contentView()->frame();
        EXPECT_LE(label.width(), 210) << c.text;
        EXPECT_EQ(view->titleLabel()->displayedLineCount() > 1, c.wraps) << c.text;
        if (c.wraps) {
            // A wrapped label uses most of the 210-point limit instead of shrinking to a narrow
            // column.
            EXPECT_GT(label.width(), 180) << c.text;
        }
        EXPECT_DOUBLE_EQ(content.width(), label.width() + 40) << c.text;
        EXPECT_DOUBLE_EQ(content.height(), label.height() + 40) << c.text;
        EXPECT_DOUBLE_EQ(content.midX(), 160);
        EXPECT_DOUBLE_EQ(content.midY(), 284);
        EXPECT_EQ(view->cirBgView()->frame(), view->contentView()->bounds());
        EXPECT_DOUBLE_EQ(label.midX(), content.width() / 2);
        EXPECT_DOUBLE_EQ(label.midY(), content.height() / 2);
        // Three seconds covers the tip's display and its closing animation, after which the view
        // is detached.
        driver.advance(3);
        EXPECT_EQ(view->superview(), nullptr);
    }
}

// On a 375-point-wide screen the limit becomes 375 − 110 = 265. The same formula gives 320 − 110 =
// 210 on the default screen.
TEST_F(ZPWLoadingTest, TipWidthFollowsTheScreensShorterSide) {
    launch({375, 667});
    ZPWLoading::ZPWToolTipInWindow(std::string(200, 'x') + " " + std::string(200, 'y'), host());
    EXPECT_LE(tipView()->titleLabel()->frame().width(), 375 - 110);
    EXPECT_GT(tipView()->titleLabel()->frame().width(), 210);
}

// After a tip has closed, a tip with no text hides the label. The box is still drawn, sized from
// the label the previous tip left behind.
TEST_F(ZPWLoadingTest, TipWithoutTextShowsAnEmptyBoxSizedFromThePreviousLabel) {
    ZPWLoading::ZPWToolTipInWindow("上一条提示", host());
    const Size previous = tipView()->titleLabel()->bounds().size;
    driver.advance(3);
    ZPWLoading::ZPWToolTipInWindow(std::nullopt, host());
    EXPECT_TRUE(tipView()->titleLabel()->isHidden());
    EXPECT_EQ(driver.tipText(), std::nullopt);
    EXPECT_EQ(tipView()->contentView()->bounds().size, (Size{previous.width + 40, previous.height + 40}));
    EXPECT_TRUE(Driver::isVisible(*tipView()->cirBgView()));
}

TEST_F(ZPWLoadingTest, TipIsADarkBoxWithLightTextAndNoSpinnerDimOrCloseButton) {
    ZPWLoading::ZPWToolTipInWindow("提示", host());
    auto view = tipView();
    EXPECT_TRUE(sameColor(view->cirBgView()->backgroundColor(), Color(0, 0, 0, 0.95)));
    EXPECT_TRUE(sameColor(view->titleLabel()->textColor(), Color::fromRGB255(0xf8, 0xf8, 0xf8)));
    EXPECT_EQ(view->cirBgView()->cornerRadius(), 5);
    EXPECT_TRUE(view->titleLabel()->font().isBold());
    EXPECT_EQ(view->titleLabel()->font().size(), 15);
    // Tip mode hides the dimming layer, the spinner and the close button that loading mode uses.
    EXPECT_FALSE(Driver::isVisible(*view->bgView()));
    EXPECT_FALSE(Driver::isVisible(*view->loading()));
    EXPECT_FALSE(Driver::isVisible(*view->closeButton()));
}

TEST_F(ZPWLoadingTest, TapsWhileATipShowsReachNothingBeneath) {
    ZPWLoading::ZPWToolTipInWindow("提示", host());
    // The centre of the button and two points near its corners are all swallowed by the tip's
    // overlay.
    for (Point p : {Point{160, 450}, Point{5, 405}, Point{315, 495}}) {
        auto taken = driver.tap(p);
        EXPECT_NE(taken, screen().button);
    }
    EXPECT_EQ(screen().taps, 0);
    // By 2.31 s the tip is gone: it shows for 2 s and is detached within the next 0.3 s, as the
    // first timeline below shows. Taps then reach the button again.
    driver.advance(2.31);
    EXPECT_EQ(driver.tap(Point{160, 450}), screen().button);
    EXPECT_EQ(screen().taps, 1);
}

TEST_F(ZPWLoadingTest, EveryTipShowsForItsFullIntervalWhateverCameBefore) {
    struct Show {
        double at;
        std::string text;
    };
    struct Check {
        double at;
        std::optional<std::string> visibleText;
        bool inHost;
    };
    struct Case {
        const char* name;
        std::vector<Show> shows;
        std::vector<Check> checks;
    };
    // Each later tip restarts the full 2 s. A tip at 1 s shows until 3 s and is gone by 3.3 s. A
    // tip at 2.1 s, during the first one's closing, shows until 4.1 s and is gone by 4.4 s.
    const Case cases[] = {
        {"one tip", {{0, "一"}}, {{1.99, "一", true}, {2.01, std::nullopt, true}, {2.31, std::nullopt, false}}},
        {"second tip 1 s later",
         {{0, "一"}, {1, "二"}},
         {{1.5, "二", true}, {2.5, "二", true}, {2.99, "二", true}, {3.01, std::nullopt, true},
          {3.31, std::nullopt, false}}},
        {"tip during the closing animation",
         {{0, "一"}, {2.1, "二"}},
         {{2.2, "二", true}, {2.5, "二", true}, {4.09, "二", true}, {4.11, std::nullopt, true},
          {4.41, std::nullopt, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Relaunching gives each timeline its own clock starting at zero.
        launch();
        std::size_t next = 0;
        for (const auto& check : c.checks) {
            // Every show due at or before the check time is made first, each at its own time, so
            // the clock only ever moves forward.
            while (next < c.shows.size() && c.shows[next].at <= check.at) {
                advanceTo(c.shows[next].at);
                ZPWLoading::ZPWToolTipInWindow(c.shows[next].text, host());
                ++next;
            }
            advanceTo(check.at);
            EXPECT_EQ(driver.tipText(), check.visibleText) << "at " << check.at;
            EXPECT_EQ(tipView()->superview() == host(), check.inHost) << "at " << check.at;
        }
    }
}

TEST_F(ZPWLoadingTest, TipInAnotherViewMovesTheOverlayThere) {
    // The other view sits at (20, 100) and is 280×300. A tip centred in it lands at (20 + 140, 100
    // + 150) = (160, 250) in the window.
    auto other = std::make_shared<View>(Rect{20, 100, 280, 300});
    host()->addSubview(other);
    ZPWLoading::ZPWToolTipInWindow("一", host());
    ZPWLoading::ZPWToolTipInWindow("二", other);
    EXPECT_EQ(tipView()->superview(), other);
    EXPECT_EQ(tipView()->frame(), other->bounds());
    EXPECT_EQ(driver.tipText(), "二");
    EXPECT_EQ(Driver::windowFrame(*tipView()->contentView()).center(), (Point{160, 250}));
}

TEST_F(ZPWLoadingTest, LoadingModeLaysOutBoxSpinnerTitleAndCloseButton) {
    struct Case {
        std::optional<std::string> title;
        bool closable;
    };
    for (const auto& c : {Case{std::nullopt, false}, Case{std::nullopt, true}, Case{"加载中", false},
                          Case{"正在加载数据，请稍候", true}}) {
        SCOPED_TRACE(c.title.value_or("(none)") + (c.closable ? " closable" : ""));
        launch();
        ZPWLoading::ZPWLoadingInWindow(c.title, c.closable ? std::function<void()>([] {}) : nullptr);
        auto view = tipView();
        ASSERT_EQ(view->superview(), driver.keyWindow());
        // A closable box gets a 15-point margin on each side around the visible box, with the
        // close button at its corner.
        const double m = c.closable ? 15 : 0;
        const Size label = view->titleLabel()->bounds().size;
        // Without a title the box is 80 square, or 80 + 30 = 110 when closable. With a title, the
        // height is 20 above the spinner, the 40-point spinner, 10 of gap, the label and 20 below,
        // which makes 90 plus the label. The width is the wider of label and spinner plus 20 on
        // each side.
        const Size expected = c.title ? Size{2 * m + std::max(label.width, 40.0) + 40, 2 * m + 40 + label.height + 50}
                                      : Size{80 + 2 * m, 80 + 2 * m};
        const Rect content = view->contentView()->frame();
        EXPECT_EQ(content.size, expected);
        EXPECT_DOUBLE_EQ(content.midX(), 160);
        EXPECT_DOUBLE_EQ(content.midY(), 284);
        EXPECT_EQ(view->cirBgView()->frame(), (Rect{m, m, expected.width - 2 * m, expected.height - 2 * m}));
        // The 40×40 spinner is centred across the box and sits 20 points below the visible box's
        // top edge.
        EXPECT_EQ(view->loading()->frame(), (Rect{expected.width / 2 - 20, m + 20, 40, 40}));
        EXPECT_TRUE(view->loading()->isAnimating());
        EXPECT_TRUE(Driver::isVisible(*view->loading()));
        EXPECT_DOUBLE_EQ(view->bgView()->alpha(), 0.3);
        EXPECT_TRUE(Driver::isVisible(*view->bgView()));
        EXPECT_EQ(Driver::isVisible(*view->titleLabel()), c.title.has_value());
        if (c.title) {
            EXPECT_DOUBLE_EQ(view->titleLabel()->frame().midX(), expected.width / 2);
            EXPECT_DOUBLE_EQ(view->titleLabel()->frame().y(), m + 20 + 40 + 10);
        }
        EXPECT_EQ(Driver::isVisible(*view->closeButton()), c.closable);
        if (c.closable) {
            // The close button's centre sits 20 points in from the content view's top-right
            // corner.
            EXPECT_EQ(view->closeButton()->center(), (Point{expected.width - 20, 20}));
        }
        // It never closes by itself.
        driver.advance(60);
        EXPECT_EQ(view->superview(), driver.keyWindow());
        ZPWLoading::ZPWHideInWindow();
        EXPECT_EQ(view->superview(), nullptr);
    }
}

TEST_F(ZPWLoadingTest, LoadingTitleIsDarkOnTheLightBox) {
    ZPWLoading::ZPWLoadingInWindow("加载中", nullptr);
    auto view = tipView();
    ASSERT_TRUE(view->cirBgView()->backgroundColor().has_value());
    EXPECT_TRUE(sameColor(view->cirBgView()->backgroundColor(), Color::fromRGB255(242, 242, 242)));
    const double contrast =
        luminance(*view->cirBgView()->backgroundColor()) - luminance(view->titleLabel()->textColor());
    // The light grey box with a difference above 0.5 in luminance means the title is drawn dark.
    EXPECT_GT(contrast, 0.5);
}

TEST_F(ZPWLoadingTest, CloseCallbackRunsOnceAndNeverForALaterTip) {
    int closes = 0;
    ZPWLoading::ZPWLoadingInWindow("加载中", [&closes] { ++closes; });
    // Tapping the close button runs the callback once. The extra 0.31 s lets the closing animation
    // detach the view.
    EXPECT_EQ(driver.tap(tipView()->closeButton()), tipView()->closeButton());
    EXPECT_EQ(closes, 1);
    driver.advance(0.31);
    EXPECT_EQ(tipView()->superview(), nullptr);
    ZPWLoading::ZPWToolTipInWindow("之后的提示", host());
    driver.advance(2.31);
    EXPECT_EQ(closes, 1);

    // Taken away without its close button: the callback stays unrun, also when a tip closes later.
    int abandoned = 0;
    // A hide clears the stored callback, so neither this loading nor the tip after it ever runs
    // it.
    ZPWLoading::ZPWLoadingInWindow("加载中", [&abandoned] { ++abandoned; });
    ZPWLoading::ZPWHideInWindow();
    ZPWLoading::ZPWToolTipInWindow("又一条提示", host());
    driver.advance(2.31);
    EXPECT_EQ(abandoned, 0);
    EXPECT_EQ(tipView()->superview(), nullptr);
}

TEST_F(ZPWLoadingTest, ATipReplacesTheLoadingModeAndClosesOnItsOwnTime) {
    ZPWLoading::ZPWLoadingInWindow("加载中", nullptr);
    auto window = driver.keyWindow();
    // With no view given, the tip takes over the window that holds the loading mode. Its spinner
    // and dimming layer are hidden, and it closes on the tip's own 2.3 s timing.
    ZPWLoading::ZPWToolTipInWindow("完成");
    EXPECT_EQ(driver.tipText(), "完成");
    EXPECT_FALSE(Driver::isVisible(*tipView()->loading()));
    EXPECT_FALSE(Driver::isVisible(*tipView()->bgView()));
    driver.advance(2.31);
    EXPECT_EQ(tipView()->superview(), nullptr);
}

TEST_F(ZPWLoadingTest, ActivityOverlayShowsTheTitleOrTheIndicatorAlone) {
    struct Case {
        std::optional<std::string> title;
    };
    for (const auto& c : {Case{"登录中"}, Case{std::nullopt}}) {
        // Each activity overlay is a non-dimming progress overlay on the host, with its spinning
        // indicator shown. It still swallows taps, so the button count stays at zero.
        ZPWLoading::showActivityViewFromHUDTitle(c.title, host());
        auto hud = ProgressHUD::HUDForView(host());
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->superview(), host());
        EXPECT_EQ(hud->labelText(), c.title);
        EXPECT_EQ(hud->mode(), ProgressHUDMode::Indeterminate);
        EXPECT_FALSE(hud->dimBackground());
        EXPECT_TRUE(Driver::isVisible(*hud->indicator()));
        EXPECT_NE(driver.tap(Point{160, 450}), screen().button);
        ZPWLoading::hideHUDAnimated(true, host());
        // The animated hide detaches the overlay within 0.31 s.
        driver.advance(0.31);
        EXPECT_EQ(hud->superview(), nullptr);
    }
    EXPECT_EQ(screen().taps, 0);
}

TEST_F(ZPWLoadingTest, HideHidesOnlyTheMostRecentOverlayOfThatView) {
    auto other = std::make_shared<View>(Rect{0, 300, 320, 200});
    host()->addSubview(other);
    ZPWLoading::showActivityViewFromHUDTitle("第一个", host());
    ZPWLoading::showActivityViewFromHUDTitle("第二个", host());
    const auto huds = ProgressHUD::allHUDsForView(host());
    ASSERT_EQ(huds.size(), 2u);

    // A view without overlays and a null view are both ignored, so both overlays on the host
    // survive.
    ZPWLoading::hideHUDAnimated(true, other);  // no overlay there: nothing happens
    ZPWLoading::hideHUDAnimated(true, nullptr);
    driver.advance(1);
    EXPECT_EQ(ProgressHUD::allHUDsForView(host()).size(), 2u);

    // Each hide removes only the newest overlay, so the first one stays.
    ZPWLoading::hideHUDAnimated(true, host());
    driver.advance(1);
    ASSERT_EQ(ProgressHUD::allHUDsForView(host()).size(), 1u);
    EXPECT_EQ(ProgressHUD::HUDForView(host())->labelText(), "第一个");
    EXPECT_EQ(huds[1]->superview(), nullptr);

    // An unanimated hide detaches the overlay at once, without advancing the clock.
    ZPWLoading::hideHUDAnimated(false, host());
    EXPECT_TRUE(ProgressHUD::allHUDsForView(host()).empty());
    EXPECT_EQ(huds[0]->superview(), nullptr);
}

// A text overlay on the key window that shows both strings. It is still there 1.4 s into its 1.5 s
// interval and gone by 1.9 s.
TEST_F(ZPWLoadingTest, TitledTipInTheWindowIsATextOverlayHiddenAfterItsInterval) {
    ZPWLoading::ZPWToolTipInWindowTitle("标题", "详细说明", 1.5);
    auto hud = ProgressHUD::HUDForView(driver.keyWindow());
    ASSERT_NE(hud, nullptr);
    driver.keyWindow()->layoutIfNeeded();
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Text);
    EXPECT_TRUE(driver.isShowing("标题"));
    EXPECT_TRUE(driver.isShowing("详细说明"));
    driver.advance(1.4);
    EXPECT_EQ(hud->superview(), driver.keyWindow());
    driver.advance(0.5);
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(ZPWLoadingTest, KeyboardTipFallsBackToTheLastWindow) {
    // A second window added after launch becomes the last in the application's list. The keyboard
    // tip goes to that window and closes on the usual 2.3 s timing.
    auto later = std::make_shared<Window>();
    platform::Application::shared().addWindow(later);
    ZPWLoading::ZPWToolTipInKeyboardWindow("键盘提示");
    EXPECT_EQ(tipView()->superview(), later);
    driver.advance(2.31);
    EXPECT_EQ(tipView()->superview(), nullptr);
}

// Each overlay as drawn (with snapshots for people to look at): the tip's dark box with its light text, wrapped
// when long, the activity overlay and the loading mode each change what the screen shows where they are, and once
// they are gone the screen is drawn as it was before them.
TEST_F(ZPWLoadingTest, OverlaysAsDrawnShowWhereTheyAreAndLeaveTheScreenAsItWas) {
    using testsupport::PixelProbe;
    const Rect whole = Driver::windowFrame(*host());
    // The screen drawn before any overlay, which every later drawing is compared against.
    const PixelProbe before(driver.render());
    const auto drawnAsBefore = [&] { return PixelProbe(driver.render()).sameAs(whole, before); };

    for (const std::string text : {"系统繁忙,稍后再试", "这是一条很长的提示文字，它超过了提示框的最大宽度，所以需要换行显示"}) {
        SCOPED_TRACE(text);
        ZPWLoading::ZPWToolTipInWindow(text, host());
        // The snapshot name is chosen by byte length. The short tip is 25 bytes of UTF-8 (eight
        // 3-byte characters and a comma), so it stays under 30, while the long one goes over.
        EXPECT_FALSE(driver.snapshot(text.size() > 30 ? "tip_wrapped" : "tip").empty());
        const PixelProbe tip(driver.render());
        const Rect box = Driver::windowFrame(*tipView()->cirBgView());
        const Rect title = Driver::windowFrame(*tipView()->titleLabel());
        // 5 % of white's 255 shows through the black box, which is about 13 per channel.
        EXPECT_TRUE(tip.shows(box, 0x0d0d0d));    // 95 % black over the white screen
        EXPECT_TRUE(tip.shows(title, 0xf8f8f8));  // the text's colour
        EXPECT_TRUE(tip.showsDetail(title));
        EXPECT_FALSE(tip.sameAs(box, before));
        driver.advance(3);
        // After 3 s the tip is detached, and the host redraws exactly as before.
        EXPECT_TRUE(drawnAsBefore());
    }

    ZPWLoading::showActivityViewFromHUDTitle("登录中", host());
    EXPECT_FALSE(driver.snapshot("activity_overlay").empty());
    const auto hud = ProgressHUD::HUDForView(host());
    ASSERT_TRUE(hud);
    EXPECT_FALSE(PixelProbe(driver.render()).sameAs(Driver::windowFrame(*hud), before));
    // An unanimated hide lets the redraw be checked at once, without moving the clock.
    ZPWLoading::hideHUDAnimated(false, host());
    EXPECT_TRUE(drawnAsBefore());

    ZPWLoading::ZPWLoadingInWindow("正在加载", [] {});
    EXPECT_FALSE(driver.snapshot("loading_mode").empty());
    const PixelProbe loading(driver.render());
    EXPECT_FALSE(loading.sameAs(whole, before));
    // The loading mode's title is drawn with visible detail.
    EXPECT_TRUE(loading.showsDetail(Driver::windowFrame(*tipView()->titleLabel())));
    ZPWLoading::ZPWHideInWindow();
    EXPECT_TRUE(drawnAsBefore());
}

}  // namespace
