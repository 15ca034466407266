// The web-view screen: the page below the custom bar, the title in the custom bar, the system bar shown (in
// the brand red) only while the screen is on top, and the details pages of the stand-in server laid out as pages.

#include "common/ZPWWebViewController.h"
#include "platform/foundation/Application.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/web/WebView.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace platform::ui;
using platform::testing::Driver;

// The colour the system bar takes while the web screen is on top. From version 7 it is set as the
// bar tint, and on 6.1 as the tint colour, as the last two checks of the tint test show.
const Color kSystemBarRed = Color::fromRGB255(236, 97, 79);

// A plain screen that the stack returns to after the web screen is popped. `topScreenClass`
// reports it by this name.
class ListScreen : public ZPWBaseViewController {
    PLATFORM_CLASS(ListScreen, ZPWBaseViewController)
public:
    void viewDidLoad() override {
        ZPWBaseViewController::viewDidLoad();
        configNavgationBar("列表");
    }
};

// Launches into a navigation stack of list screens with the system bar hidden. Any system bar that
// shows later must therefore come from the web screen.
class WebApp : public platform::ApplicationDelegate {
public:
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;

    bool didFinishLaunching(platform::Application&, const platform::Value::Dictionary&) override {
        window = std::make_shared<Window>();
        navigation = std::make_shared<NavigationController>(std::make_shared<ListScreen>());
        navigation->pushViewController(std::make_shared<ListScreen>(), false);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return true;
    }
};

class WebViewControllerTest : public ::testing::Test {
protected:
    // Sets the system version before the delegate runs, so the web screen sees it when it appears.
    // The default is "9.0", and the tint test relaunches with "6.1". `runPending` lets launch-time
    // work finish first.
    void launch(const std::string& systemVersion = "9.0") {
        ASSERT_TRUE(driver.launch([] { return std::make_shared<WebApp>(); },
                                  [systemVersion] { platform::Application::shared().setSystemVersion(systemVersion); }));
        driver.runPending();
    }
    void SetUp() override { launch(); }

    NavigationController& navigation() { return *driver.delegateAs<WebApp>()->navigation; }
    // Pushes a fresh web screen with animation, then moves the virtual clock one second. This lets
    // the push and the screen's appear callbacks finish before any check.
    std::shared_ptr<ZPWWebViewController> open(std::optional<std::string> url, std::optional<std::string> title) {
        auto web = std::make_shared<ZPWWebViewController>();
        web->setUrl(std::move(url));
        web->setTitleStr(std::move(title));
        navigation().pushViewController(web, true);
        driver.advance(1);
        return web;
    }
    bool systemBarShows() { return Driver::isVisible(*navigation().navigationBar()); }

    Driver driver;
};

TEST_F(WebViewControllerTest, SystemBarShowsInRedWhileTheScreenIsOnTopAndGoesWithIt) {
    // No web screen is up yet, so the bar is still hidden as the delegate left it.
    EXPECT_FALSE(systemBarShows());
    auto web = open("http://127.0.0.1:9/details/box.html", "详情");
    EXPECT_FALSE(navigation().isNavigationBarHidden());
    EXPECT_TRUE(systemBarShows());
    EXPECT_EQ(navigation().navigationBar()->barTintColor(), kSystemBarRed);

    // Back, as a person would tap it: the system bar lies over the custom one and its back button pops too.
    EXPECT_NE(driver.tap(Point{30, 42}), nullptr);
    // Lets the pop animation started by the tap finish.
    driver.advance(1);
    EXPECT_EQ(driver.topScreenClass(), "ListScreen");
    // Leaving the web screen hides the system bar again for the list screen.
    EXPECT_TRUE(navigation().isNavigationBarHidden());
    EXPECT_FALSE(systemBarShows());

    // Each time the screen comes back on top the system bar shows again.
    open("http://127.0.0.1:9/details/update.html", std::nullopt);
    EXPECT_TRUE(systemBarShows());
    // An unanimated pop hides the bar too, once the clock has moved on.
    navigation().popViewController(false);
    driver.advance(1);
    EXPECT_FALSE(systemBarShows());
}

TEST_F(WebViewControllerTest, CustomBarTakesTheTitleAndShowsBothButtons) {
    struct Case {
        std::optional<std::string> title;
        std::string shown;
    };
    // A missing title shows as an empty label.
    for (const auto& c : {Case{"活动详情", "活动详情"}, Case{std::nullopt, ""}}) {
        auto web = open(std::nullopt, c.title);
        const auto& bar = web->navigationBarView();
        EXPECT_EQ(bar->titleLabel()->text(), c.shown);
        EXPECT_EQ(bar->navagationBarStyle(), 3);
        // The custom bar reports its button taps to the web screen itself through this delegate.
        EXPECT_EQ(bar->delegate().get(), static_cast<NavigatonBarViewDelegate*>(web.get()));
        navigation().popViewController(false);
        driver.advance(1);
    }
}

TEST_F(WebViewControllerTest, EmptyRightButtonDoesNothingAndTheCustomBackButtonPops) {
    auto web = open(std::nullopt, "详情");
    // A tap where the right button sits and a direct touch-up on it both leave the web screen on
    // top. The right button has no action.
    driver.tap(Point{290, 42});
    web->navigationBarView()->rightButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    driver.advance(1);
    EXPECT_EQ(driver.topViewController(), web);
    // Only the left button's touch-up pops back to the list screen, and the system bar leaves with
    // it.
    web->navigationBarView()->leftButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    driver.advance(1);
    EXPECT_EQ(driver.topScreenClass(), "ListScreen");
    EXPECT_FALSE(systemBarShows());
}

TEST_F(WebViewControllerTest, PageFillsTheScreenBelowTheCustomBarAndLoadsTheAddressAsGiven) {
    struct Case {
        std::optional<std::string> url;
        std::optional<std::string> loaded;
    };
    // Only a parseable address is requested. Text that is not a URL and a missing URL leave
    // `requestURL` empty, yet the page view is still made.
    const Case cases[] = {{"http://127.0.0.1:9/details/box.html", "http://127.0.0.1:9/details/box.html"},
                          {"不是网址", std::nullopt},
                          {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        auto web = open(c.url, "详情");
        const auto& page = web->myWebView();
        ASSERT_NE(page, nullptr);
        // Forces layout so the frame is final. On the 320×568 screen the page starts at y 65,
        // under the custom bar, and is 568 − 65 = 503 points tall.
        web->view()->layoutIfNeeded();
        EXPECT_EQ(Driver::windowFrame(*page), (Rect{0, 65, 320, 568 - 65}));
        EXPECT_EQ(page->requestURL(), c.loaded);
        EXPECT_FALSE(page->scrollView()->bounces());
        EXPECT_TRUE(page->scalesPageToFit());
        EXPECT_EQ(page->scrollView()->backgroundColor(), Color::fromRGB255(248, 248, 248));
        navigation().popViewController(false);
        driver.advance(1);
    }
}

TEST_F(WebViewControllerTest, BeforeVersionSevenTheSystemBarIsTintedInstead) {
    launch("6.1");
    open(std::nullopt, "详情");
    EXPECT_EQ(navigation().navigationBar()->tintColor(), kSystemBarRed);
    EXPECT_FALSE(navigation().navigationBar()->barTintColor().has_value());
}

TEST_F(WebViewControllerTest, ShowsTheDetailsAndUpdatePagesOfTheStandInServerAsPages) {
    // A local server whose `baseUrl` prefixes each path. It must start before any page loads, and
    // it is stopped after both cases.
    server::StandInServer server;
    ASSERT_TRUE(server.start());
    struct Case {
        std::string path;
        std::string pageTitle;
        std::string text;
        std::string snapshot;
    };
    const Case cases[] = {{"details/box.html", "老街味道小馆", "春熙路88号", "web_view_box_details"},
                          {"details/update.html", "商家端新版本", "传播统计", "web_view_update_page"}};
    for (const auto& c : cases) {
        auto web = open(server.baseUrl() + c.path, "更多详情");
        // Waits on real network work until the page stops loading. It then runs pending work and
        // lays out the window, so the titles, text and element frames checked below are final.
        ASSERT_TRUE(driver.waitForNetwork([&] { return !web->myWebView()->isLoading(); }));
        driver.runPending();
        driver.keyWindow()->layoutIfNeeded();
        const auto& page = web->myWebView();
        EXPECT_EQ(page->pageTitle(), c.pageTitle);
        EXPECT_FALSE(driver.findAllContainingText(c.text).empty());
        // The page's picture arrived and fits the screen's width inside the page's margins.
        const auto pictures = page->framesOfElements("img");
        ASSERT_EQ(pictures.size(), 1u);
        // On the 320-wide screen the picture takes 290 points, which leaves 30 points of margin in
        // all.
        EXPECT_DOUBLE_EQ(pictures[0].width(), 290);
        EXPECT_GT(pictures[0].height(), 0);
        EXPECT_GE(page->framesOfElements("h2").size(), 2u);
        EXPECT_EQ(page->framesOfElements("table").size(), 1u);
        EXPECT_FALSE(driver.snapshot(c.snapshot).empty());
        // Scrolled to the end: no bounce past it, the page's last lines in view.
        page->scrollView()->setContentOffset(page->scrollView()->maxContentOffset());
        EXPECT_FALSE(driver.snapshot(c.snapshot + "_end").empty());
        navigation().popViewController(false);
        driver.advance(1);
    }
    server.stop();
}

}  // namespace
