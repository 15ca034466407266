// One environment holds every shared instance: a test that changes them all leaves the next environment the
// defaults, and popping brings back the environment before untouched.

#include "account/ZPWStartLoginViewController.h"
#include "common/AppConfig.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "OtherLibrarys/CommonUtls/NetStatusHelper.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/TransferWorker.h"
#include "platform/sdk/CommerceSdk.h"
#include "platform/sdk/MapManager.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/VideoSettings.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/View.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using platform::Value;
using platform::net::Reachability;
using platform::ui::ControlStateNormal;

// Every shared instance as a test would leave it.
void changeEverything() {
    // Moves the virtual clock to 30, so a clock that leaked into the next environment would fail
    // the check that it reads 0.
    platform::RunLoop::main().advance(30);
    // Leaves one queued task and one timer behind, so a run loop carried over would show nonzero
    // pending and timer counts.
    platform::RunLoop::main().async([] {});
    platform::RunLoop::main().after(5, [] {});
    platform::UserDefaults::standard().setObject("changed", Value(true));
    platform::FileManager::setAppHome("/nonexistent/changed-home");
    platform::Bundle::main().setShortVersionString("9.9.9");
    platform::Bundle::main().setResourcePath("/nonexistent/resources");
    auto& app = platform::Application::shared();
    app.setStatusBarHidden(true);
    app.setSystemVersion("7.1");
    // Recorded by the application; the next environment must have no opened URLs.
    app.openURL("tel://10086");
    // An observer with no object; the next environment's centre must count zero observers.
    platform::NotificationCenter::defaultCenter().addObserver("changed", nullptr, [](const platform::Notification&) {});
    platform::ui::Screen::main().setBoundsSize({375, 667});
    // Left on screen on purpose: the next environment must show no visible alerts.
    platform::ui::AlertView::showWithTitle("changed", std::nullopt, "OK", {}, {});
    platform::ui::TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, platform::ui::Color::red()},
                                                               ControlStateNormal);
    // A fetcher that starts nothing and returns an empty cancel function; only whether one is set
    // is checked afterwards.
    platform::ui::WebView::setPageFetcher(
        [](const std::string&, platform::ui::WebView::FetchCompletion) { return std::function<void()>(); });
    platform::ui::View::setAnimationsEnabled(false);
    // Moved away from the default epoch, which expectDefaults compares with kDefaultVirtualEpoch.
    platform::Date::setVirtualEpoch(1000);
    platform::DateFormatter::setDefaultLocale("en_US");
    platform::DateFormatter::setDefaultTimeZone("UTC");
    Reachability::setForcedStatus(Reachability::Status::ReachableViaWiFi);
    platform::sdk::SdkCallLog::shared().record({"map", "changed", {}});
    platform::sdk::VideoSettings::setDownloadDirectory("/nonexistent/videos");
    // Makes the next map start fail, which expectDefaults would catch when it starts a fresh
    // MapManager.
    platform::sdk::MapManager::setStartShouldFail(true);
    AppConfig::setBusinessBaseUrl("http://127.0.0.1:1/changed/");
    AppConfig::setImageBaseUrl("http://127.0.0.1:1/changed-images/");
    // A factory that returns nullptr is still a set factory; the default is an empty function,
    // which tests false.
    ZPWStartLoginViewController::setTabBarFactory([](std::int64_t) { return nullptr; });
}

// Some values are checked against fixed defaults (320x568 at scale 2, zh_CN, Asia/Shanghai).
// Others, such as the home, resource path, system version and base URLs, depend on how the program
// was launched, so those are checked only to differ from what changeEverything set.
void expectDefaults() {
    auto& loop = platform::RunLoop::main();
    EXPECT_TRUE(loop.isVirtual());
    EXPECT_EQ(loop.now(), 0);
    EXPECT_EQ(loop.pendingTaskCount(), 0u);
    EXPECT_EQ(loop.timerCount(), 0u);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("changed"));
    EXPECT_NE(platform::FileManager::homeDirectory(), "/nonexistent/changed-home");
    EXPECT_EQ(platform::Bundle::main().shortVersionString(), platform::Bundle::launchInfo().shortVersion);
    EXPECT_NE(platform::Bundle::main().resourcePath(), "/nonexistent/resources");
    const auto& app = platform::Application::shared();
    EXPECT_FALSE(app.isStatusBarHidden());
    EXPECT_NE(app.systemVersion(), "7.1");
    EXPECT_TRUE(app.openedURLs().empty());
    EXPECT_EQ(app.windows().size(), 0u);
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), 0u);
    EXPECT_EQ(platform::ui::Screen::main().bounds().size, (platform::ui::Size{320, 568}));
    EXPECT_EQ(platform::ui::Screen::main().scale(), 2);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(platform::ui::TabBarItem::appearanceTitleTextAttributes(ControlStateNormal));
    EXPECT_FALSE(platform::ui::WebView::hasPageFetcher());
    EXPECT_TRUE(platform::ui::View::areAnimationsEnabled());
    EXPECT_EQ(platform::Date::virtualEpoch(), platform::Date::kDefaultVirtualEpoch);
    EXPECT_EQ(platform::DateFormatter::defaultLocale(), "zh_CN");
    EXPECT_EQ(platform::DateFormatter::defaultTimeZone(), "Asia/Shanghai");
    EXPECT_FALSE(Reachability::forcedStatus());
    EXPECT_TRUE(platform::sdk::SdkCallLog::shared().calls().empty());
    EXPECT_EQ(platform::sdk::VideoSettings::downloadDirectory(), "");
    // A fresh manager has to start for the check to show the start-should-fail flag was reset.
    platform::sdk::MapManager map;
    EXPECT_TRUE(map.start("key", {}));
    // No transfer may still be active from an environment before.
    EXPECT_EQ(platform::net::TransferWorker::shared().activeCount(), 0u);
    EXPECT_NE(AppConfig::businessBaseUrl(), "http://127.0.0.1:1/changed/");
    EXPECT_NE(AppConfig::imageBaseUrl(), "http://127.0.0.1:1/changed-images/");
    EXPECT_FALSE(ZPWStartLoginViewController::tabBarFactory());
}

// An environment that ended after changing every shared instance must not hand that state on: the
// first scope is destroyed at its closing brace, before the second one is made and checked against
// the defaults.
TEST(EnvironmentIsolation, AnEnvironmentThatChangedEverythingLeavesTheNextTheDefaults) {
    {
        platform::EnvironmentScope first;
        changeEverything();
    }
    platform::EnvironmentScope second;
    expectDefaults();
}

// Nested scopes form a stack. The inner one starts from defaults even though the outer one has
// changed state, and popping it must give back the outer environment's own objects with their
// state intact.
TEST(EnvironmentIsolation, PoppingRestoresTheEnvironmentBeforeAsItWas) {
    platform::EnvironmentScope outer;
    platform::UserDefaults::standard().setObject("outer", Value("kept"));
    AppConfig::setBusinessBaseUrl("http://127.0.0.1:2/outer/");
    // Outer clock at 12, which is checked after the inner scope is popped to show that the same
    // loop came back.
    platform::RunLoop::main().advance(12);
    auto& outerLoop = platform::RunLoop::main();
    // Kept for an identity comparison: the inner scope must give a different instance, and popping
    // must give this one back.
    auto helper = NetStatusHelper::sharedInstance();
    {
        platform::EnvironmentScope inner;
        // Checked before the inner scope changes anything, so the outer scope's key, URL and clock
        // must not show through.
        expectDefaults();
        EXPECT_NE(&platform::RunLoop::main(), &outerLoop);
        EXPECT_NE(NetStatusHelper::sharedInstance(), helper);
        changeEverything();
    }
    // The same run loop object, not a new one with copied state.
    EXPECT_EQ(&platform::RunLoop::main(), &outerLoop);
    EXPECT_EQ(platform::RunLoop::main().now(), 12);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("outer"), "kept");
    EXPECT_EQ(AppConfig::businessBaseUrl(), "http://127.0.0.1:2/outer/");
    EXPECT_EQ(NetStatusHelper::sharedInstance(), helper);
    EXPECT_EQ(platform::Bundle::main().shortVersionString(), platform::Bundle::launchInfo().shortVersion);
}

}  // namespace
