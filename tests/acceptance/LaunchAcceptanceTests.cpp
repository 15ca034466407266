// Start-up as the merchant sees it: the first-launch guide, the root screen's choice between the login screen and
// the tab bar, the update offer, the map SDK's failure, the swipe-back gesture and the headless tour.

#include "AppFixture.h"

#include "platform/foundation/Log.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/graphics/Screen.h"

#include <sstream>

using acceptance::AppTest;
using platform::testing::Driver;
using namespace platform::ui;

namespace {

// Adds two guide helpers to the shared app fixture: one reads which page the guide pager shows,
// the other turns to the next page and waits for the paging to finish.
class LaunchTest : public AppTest {
protected:
    // Returns -1 when the top screen is not the guide, so a check on the page number also fails
    // once the guide is gone.
    int guidePage() const {
        auto guide = std::dynamic_pointer_cast<GuidePagerViewController>(driver.topViewController());
        if (!guide) return -1;
        // Divides the pager's horizontal offset by the screen width and adds 0.5 before
        // truncating, which rounds to the nearest page: an offset of 640 on a 320-wide screen
        // gives 2.0 + 0.5, so page 2, and a half-settled 170 gives 0.53 + 0.5, so page 1.
        return static_cast<int>(guide->pager()->contentOffset().x / Screen::main().bounds().width() + 0.5);
    }
    void swipeToNextPage() {
        driver.swipe(Driver::Direction::Left, 200);
        // The one-second advance lets the paging animation end, so the next guidePage call reads
        // the final offset.
        driver.advance(1);
    }
};

}  // namespace

// While the guide shows, no version request goes out. Leaving the guide through its enter button
// starts exactly one version check, with the expected query parameters.
TEST_F(LaunchTest, FirstLaunchShowsTheThreeGuidePagesAndOnlyTheEnterButtonLeavesThem) {
    launch();
    ASSERT_EQ(driver.topScreenClass(), "GuidePagerViewController");
    auto guide = std::dynamic_pointer_cast<GuidePagerViewController>(driver.topViewController());
    ASSERT_EQ(guide->pages().size(), 3u);
    const char* images[] = {"guide_one", "guide_two", "guide_three"};
    settle();
    EXPECT_EQ(versionChecks(), 0u);  // nothing is asked while the guide shows

    // Each pass checks the page index and image, then shows that stray taps keep the guide up and
    // that only the last page has a control.
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(guidePage(), page);
        EXPECT_EQ(guide->pages()[static_cast<std::size_t>(page)]->image()->name(), images[page]);
        snapshot("guide-page-" + std::to_string(page + 1));
        // Taps anywhere but on the enter button, and swipes back and forth, keep the guide.
        for (Point p : {Point{160, 200}, Point{10, 30}, Point{310, 560}}) driver.tap(p);
        driver.advance(1);
        EXPECT_EQ(driver.topScreenClass(), "GuidePagerViewController");
        // The enter button is the only control, and only on the last page.
        EXPECT_EQ(driver.findAll<Control>().size(), page == 2 ? 1u : 0u);
        // Swipes only after pages 0 and 1, so the loop ends on the last page.
        if (page < 2) swipeToNextPage();
    }
    swipeToNextPage();  // past the last page
    // The pager stops at its last page, so the extra swipe leaves the index at 2.
    EXPECT_EQ(guidePage(), 2);
    // A right swipe goes back to page 1. The following left swipe returns to page 2, where the
    // enter button can be tapped.
    driver.swipe(Driver::Direction::Right, 200);
    driver.advance(1);
    EXPECT_EQ(guidePage(), 1);
    swipeToNextPage();
    EXPECT_EQ(driver.topScreenClass(), "GuidePagerViewController");

    ASSERT_TRUE(driver.tapId("guide.enter"));
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWStartLoginViewController"}));
    EXPECT_TRUE(rootNavigation()->isNavigationBarHidden());
    settle();
    ASSERT_EQ(versionChecks(), 1u);
    // The first recorded request is taken as the version check, because nothing was requested
    // while the guide showed.
    const auto request = server().requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.param("versionName"), platform::Bundle::main().shortVersionString());
    EXPECT_EQ(request.param("version"), "2");
    EXPECT_EQ(request.param("source"), "IOS");
}

// Whether the guide shows depends on the short version: a relaunch with the same version skips it,
// even when the previous run never passed the guide.
TEST_F(LaunchTest, TheGuideShowsOnceForEachShortVersion) {
    launch();
    EXPECT_EQ(driver.topScreenClass(), "GuidePagerViewController");
    // Killed while the guide shows: the next launch, with the same version, shows none.
    relaunch();
    EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
    relaunch();
    EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
    // An update that changes the short version shows it once more.
    relaunch([] { platform::Bundle::main().setShortVersionString("9.9.9"); });
    EXPECT_EQ(driver.topScreenClass(), "GuidePagerViewController");
    // tapId gives null when the id is not on screen, and the enter button exists only on the last
    // page.
    EXPECT_EQ(driver.tapId("guide.enter"), nullptr);  // not reachable on the first page
    relaunch([] { platform::Bundle::main().setShortVersionString("9.9.9"); });
    EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
}

// The login screen is already on the stack before settle runs any answer, and the navigation
// controller is not transitioning.
TEST_F(LaunchTest, WithoutAStoredTokenTheLoginScreenIsPushedAtOnce) {
    launchPastGuide();
    // Before any answer: the root screen has pushed the login screen, without animation.
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWStartLoginViewController"}));
    EXPECT_FALSE(rootNavigation()->isTransitioning());
    EXPECT_TRUE(driver.isShowing("账号"));
    settle();
    EXPECT_EQ(versionChecks(), 1u);
    EXPECT_EQ(driver.topAlert(), nullptr);
    snapshot("root-and-login");
}

// The version answer is held back for 800 ms, yet the tab bar is already pushed. So the choice of
// screen rests on the stored login data alone.
TEST_F(LaunchTest, WithAStoredTokenTheTabBarIsPushedAtOnceHoweverLongTheAnswerTakes) {
    server().setFailure("base/appversion", server::Failure::delayed(std::chrono::milliseconds(800)));
    launchPastGuide(&AppTest::storeLoginData);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWTableBarController"}));
    EXPECT_FALSE(rootNavigation()->isTransitioning());
    snapshot("tab-bar");
    settle();
    EXPECT_EQ(versionChecks(), 1u);
    EXPECT_EQ(stackClasses().back(), "ZPWTableBarController");
}

// Runs once with the login screen and once with the tab bar underneath. The "{base}" in the
// answer's path must come out as the server's base URL in the opened link.
TEST_F(LaunchTest, TheUpdateOfferShowsOverThePushedScreenAndUpdateNowOpensThePath) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "tab bar" : "login screen");
        server().setVersionAnswer("YES", "1. 新增传播统计图表", "{base}details/update.html");
        // An empty std::function means no setup before launch. storeLoginData signs the merchant
        // in beforehand.
        launchPastGuide(signedIn ? std::function<void()>(&AppTest::storeLoginData) : std::function<void()>());
        const std::string pushed = signedIn ? "ZPWTableBarController" : "ZPWStartLoginViewController";
        settle();
        EXPECT_EQ(driver.alertTexts(),
                  (std::vector<std::string>{"发现新版本", "1. 新增传播统计图表", "稍后再说", "现在更新"}));
        EXPECT_EQ(stackClasses().back(), pushed);
        if (!signedIn) snapshot("update-offer-over-login");
        ASSERT_TRUE(driver.tapAlertButton("现在更新"));
        EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{server().baseUrl() + "details/update.html"});
        EXPECT_EQ(driver.topAlert(), nullptr);
        EXPECT_EQ(stackClasses().back(), pushed);  // the application keeps running
    }
}

TEST_F(LaunchTest, LaterOnlyClosesTheOfferAndNoOfferMeansNoAlert) {
    // Lower-case "yes" must still bring the offer, because the tap on "稍后再说" is asserted to
    // succeed. "no" must bring neither an alert nor a tip, even after three more seconds.
    server().setVersionAnswer("yes", "更新说明", "{base}details/update.html");
    launchPastGuide();
    settle();
    ASSERT_TRUE(driver.tapAlertButton("稍后再说"));
    EXPECT_EQ(driver.topAlert(), nullptr);
    EXPECT_TRUE(driver.openedURLs().empty());

    server().setVersionAnswer("no", "更新说明", "{base}details/update.html");
    launchPastGuide();
    settle();
    driver.advance(3);
    EXPECT_EQ(driver.topAlert(), nullptr);
    EXPECT_FALSE(driver.tipText());
}

// For each malformed or failing version answer, the launch ends on the login screen with no alert,
// no tip and no progress overlay.
TEST_F(LaunchTest, AnUnusableVersionAnswerShowsNothing) {
    const server::Failure failures[] = {server::Failure::arrayBody(), server::Failure::nullBody(),
                                        server::Failure::textBody(), server::Failure::notJson(),
                                        server::Failure::serverError(),
                                        server::Failure::withCode(100001, "版本信息获取失败")};
    for (const auto& failure : failures) {
        server().setFailure("base/appversion", failure);
        launchPastGuide();
        settle();
        EXPECT_EQ(versionChecks() > 0, true);
        EXPECT_EQ(driver.topAlert(), nullptr);
        EXPECT_FALSE(driver.tipText());
        EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
        EXPECT_TRUE(driver.findAll<ProgressHUD>().empty());
        // Clearing the recorded requests makes the versionChecks count on the next pass refer to
        // that launch alone.
        server().clearRequests();
    }
}

// For each login answer that is not a model, the progress overlay shows while the request waits
// and is gone afterwards, and the merchant stays signed out.
TEST_F(LaunchTest, ALoginAnswerThatIsNotAModelLeavesNoOverlayUp) {
    for (const auto& failure : {server::Failure::nullBody(), server::Failure::arrayBody(), server::Failure::emptyBody()}) {
        server().setFailure("user/login", failure);
        launchPastGuide();
        settle();
        driver.typeInto(driver.findByText("账号"), "13800000000");
        driver.typeInto(driver.findByText("密码"), "123456");
        ASSERT_TRUE(driver.tapText("登录"));
        EXPECT_FALSE(driver.findAll<ProgressHUD>().empty());  // waiting
        settle();
        // The extra second lets a delayed overlay dismissal run before the overlay is checked.
        driver.advance(1);
        EXPECT_TRUE(driver.findAll<ProgressHUD>().empty());
        EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
        EXPECT_FALSE(loggedIn());
    }
}

// Launches once with a working map start and once with a failing one. The SDK call sequence and
// the screen stack must match between the two, so the only difference is the console line.
TEST_F(LaunchTest, AMapSdkStartFailureOnlyWritesTheConsoleLine) {
    auto sdkCalls = [] {
        std::vector<std::string> out;
        for (const auto& c : platform::sdk::SdkCallLog::shared().calls()) out.push_back(c.sdk + "." + c.operation);
        return out;
    };
    std::vector<std::vector<std::string>> calls;
    std::vector<std::vector<std::string>> stacks;
    for (bool fail : {false, true}) {
        platform::sdk::SdkCallLog::shared().clear();
        auto log = platform::Log::capture();
        // The failure is set in the pre-launch hook, so it takes effect on the map start made
        // during launch.
        launchPastGuide([fail] { platform::sdk::MapManager::setStartShouldFail(fail); });
        settle();
        EXPECT_EQ(log.contains("manager start failed!"), fail);
        calls.push_back(sdkCalls());
        stacks.push_back(stackClasses());
        EXPECT_TRUE(driver.keyWindow()->isKeyWindow());
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"map.start", "video.setDownloadDirectory", "video.init",
                                                  "map.willForeground", "video.reload"}));
    EXPECT_EQ(stacks[0], stacks[1]);
}

// On both the login stack and the tab-bar stack, a swipe from the left edge must leave the
// two-screen stack unchanged.
TEST_F(LaunchTest, TheSwipeBackGestureNeverLeavesTheMerchantOnTheEmptyRootScreen) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "tab bar" : "login screen");
        launchPastGuide(signedIn ? std::function<void()>(&AppTest::storeLoginData) : std::function<void()>());
        settle();
        const auto before = stackClasses();
        ASSERT_EQ(before.size(), 2u);
        driver.swipeBackFromLeftEdge();
        driver.advance(1);
        EXPECT_EQ(stackClasses(), before);
        EXPECT_EQ(stackClasses().back(), before.back());
        if (!signedIn) {
            // Lays out the views before the visibility check, so the check sees the login field
            // where it sits after the swipe.
            layout();
            EXPECT_TRUE(driver.isShowing("账号"));
        }
    }
}

// Runs the app's tour script against the driver. It must pass, end signed out, and send exactly
// one feedback request of type 3.
TEST_F(LaunchTest, TheHeadlessTourWalksFromTheGuideThroughSignInAndTheAccountScreensToTheLogout) {
    launch();
    std::ostringstream out;
    ScriptRunner runner(driver, out);
    const std::string script = AppMain::tourScript(Driver::snapshotDirectory());
    std::istringstream tour(script);
    const auto result = runner.run(tour);
    ASSERT_TRUE(result.passed) << result.describe();
    // Signed out at the end, on the login screen behind a new root screen.
    EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
    EXPECT_FALSE(loggedIn());
    std::size_t feedbacks = 0;
    for (const auto& request : server().requests())
        if (request.path == "legal/feedback/add") feedbacks += request.param("type") == "3";
    EXPECT_EQ(feedbacks, 1u);
    // One snapshot per "shot" line, each path printed.
    std::istringstream lines(script);
    std::string line;
    int shots = 0;
    while (std::getline(lines, line)) shots += line.rfind("shot ", 0) == 0;
    EXPECT_GE(shots, 5);
    std::istringstream printed(out.str());
    int count = 0;
    while (std::getline(printed, line)) count += platform::FileManager::fileExists(line);
    EXPECT_EQ(count, shots);
}
