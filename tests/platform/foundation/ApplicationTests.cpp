#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

using platform::Application;
using platform::NotificationCenter;
using platform::Value;

namespace {
struct RecordingDelegate : platform::ApplicationDelegate {
    std::vector<std::string>* log;
    explicit RecordingDelegate(std::vector<std::string>* l) : log(l) {}
    bool didFinishLaunching(Application&, const Value::Dictionary& options) override {
        log->push_back("didFinishLaunching:" + std::to_string(options.size()));
        return true;
    }
    void willResignActive(Application&) override { log->push_back("willResignActive"); }
    void didEnterBackground(Application&) override { log->push_back("didEnterBackground"); }
    void willEnterForeground(Application&) override { log->push_back("willEnterForeground"); }
    void didBecomeActive(Application&) override { log->push_back("didBecomeActive"); }
    void willTerminate(Application&) override { log->push_back("willTerminate"); }
    void didRegisterForRemoteNotifications(Application&, const Value::Data& token) override {
        log->push_back("token:" + std::to_string(token.size()));
    }
    void didFailToRegisterForRemoteNotifications(Application&, const platform::Error& e) override {
        log->push_back("failed:" + e.localizedDescription);
    }
    void didReceiveRemoteNotification(Application&, const Value::Dictionary& payload) override {
        log->push_back("payload:" + *payload.at("aps").text());
    }
};
}  // namespace

class ApplicationTest : public ::testing::Test {
protected:
    platform::EnvironmentScope environment;
    std::vector<std::string> log;
};

TEST_F(ApplicationTest, LifeCycleEventsCallTheDelegateThenPostNotifications) {
    auto delegate = std::make_shared<RecordingDelegate>(&log);
    auto& app = Application::shared();
    app.setDelegate(delegate);
    for (const char* name : {Application::DidFinishLaunchingNotification, Application::WillResignActiveNotification,
                             Application::DidEnterBackgroundNotification, Application::WillEnterForegroundNotification,
                             Application::DidBecomeActiveNotification, Application::WillTerminateNotification})
        NotificationCenter::defaultCenter().addObserver(
            name, nullptr, [this](const platform::Notification& n) { log.push_back(n.name); });
    EXPECT_TRUE(app.finishLaunching({{"k", Value(1)}}));
    app.becomeActive();
    EXPECT_EQ(app.applicationState(), Application::State::Active);
    app.resignActive();
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), Application::State::Background);
    app.enterForeground();
    app.terminate();
    EXPECT_EQ(log, (std::vector<std::string>{"didFinishLaunching:1", "ApplicationDidFinishLaunchingNotification",
                                             "didBecomeActive", "ApplicationDidBecomeActiveNotification",
                                             "willResignActive", "ApplicationWillResignActiveNotification",
                                             "didEnterBackground", "ApplicationDidEnterBackgroundNotification",
                                             "willEnterForeground", "ApplicationWillEnterForegroundNotification",
                                             "willTerminate", "ApplicationWillTerminateNotification"}));
}

TEST_F(ApplicationTest, DelegateIsHeldWeakly) {
    auto delegate = std::make_shared<RecordingDelegate>(&log);
    Application::shared().setDelegate(delegate);
    delegate.reset();
    EXPECT_EQ(Application::shared().delegate(), nullptr);
    EXPECT_TRUE(Application::shared().finishLaunching());
    Application::shared().deliverRemoteNotification({});
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationTest, RemoteNotificationCallbacksReachTheDelegate) {
    auto delegate = std::make_shared<RecordingDelegate>(&log);
    auto& app = Application::shared();
    app.setDelegate(delegate);
    app.registerUserNotificationSettings(7);
    app.registerForRemoteNotifications();
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
    EXPECT_EQ(app.userNotificationTypes(), 7);
    app.deliverDeviceToken({1, 2, 3, 4});
    app.deliverRemoteNotificationRegistrationFailure(platform::Error("push", 3000, "no entitlement"));
    app.deliverRemoteNotification({{"aps", Value("hello")}});
    EXPECT_EQ(log, (std::vector<std::string>{"token:4", "failed:no entitlement", "payload:hello"}));
}

TEST_F(ApplicationTest, OpenURLRecordsOnlyAddressesWithAScheme) {
    const std::vector<std::pair<std::string, bool>> cases = {{"tel://13800138000", true},
                                                             {"http://example.com/a?b=1&c=%20", true},
                                                             {"https://x.cn", true},
                                                             {"", false},
                                                             {"no scheme", false},
                                                             {"13800138000", false},
                                                             {"http://中文.cn", false},
                                                             {"http://a b", false},
                                                             {"1http://x", false},
                                                             {"http://x/%zz", false},
                                                             {":x", false}};
    std::vector<std::string> opened;
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(Application::shared().openURL(url), ok) << url;
        if (ok) opened.push_back(url);
    }
    EXPECT_EQ(Application::shared().openedURLs(), opened);
}

TEST_F(ApplicationTest, AnOpenerGetsTheAddressesThatPassTheChecksAndTheyStayRecorded) {
    auto& app = Application::shared();
    std::vector<std::string> handed;
    app.setURLOpener([&](const std::string& url) { handed.push_back(url); });
    EXPECT_TRUE(app.openURL("tel://13800138000"));
    EXPECT_FALSE(app.openURL("13800138000"));
    EXPECT_TRUE(app.openURL("mailto:shop@example.com"));
    app.setURLOpener(nullptr);
    EXPECT_TRUE(app.openURL("https://x.cn"));
    EXPECT_EQ(handed, (std::vector<std::string>{"tel://13800138000", "mailto:shop@example.com"}));
    EXPECT_EQ(app.openedURLs(),
              (std::vector<std::string>{"tel://13800138000", "mailto:shop@example.com", "https://x.cn"}));
}

TEST_F(ApplicationTest, WindowsAreHeldWeakly) {
    auto& app = Application::shared();
    auto first = std::make_shared<platform::Object>();
    auto key = std::make_shared<platform::Object>();
    app.addWindow(first);
    app.setKeyWindow(key);
    app.addWindow(key);
    EXPECT_EQ(app.keyWindow(), key);
    EXPECT_EQ(app.windows().size(), 2u);
    key.reset();
    EXPECT_EQ(app.keyWindow(), nullptr);
    ASSERT_EQ(app.windows().size(), 1u);
    EXPECT_EQ(app.windows()[0].lock(), first);
}

TEST_F(ApplicationTest, StatusBarAndSystemVersion) {
    auto& app = Application::shared();
    EXPECT_FALSE(app.isStatusBarHidden());
    app.setStatusBarHidden(true);
    EXPECT_TRUE(app.isStatusBarHidden());
    if (!std::getenv("MERCHANT_SYSTEM_VERSION")) {
        EXPECT_EQ(app.systemVersion(), "9.0");
    }
    app.setSystemVersion("7.1");
    EXPECT_EQ(app.systemVersion(), "7.1");
    platform::EnvironmentScope fresh;
    EXPECT_FALSE(Application::shared().isStatusBarHidden());
    EXPECT_NE(Application::shared().systemVersion(), "7.1");
}

TEST_F(ApplicationTest, EnteringBackgroundSavesUserDefaults) {
    platform::UserDefaults::standard().setObject("NewFeatureVersionKey", "1.0");
    Application::shared().enterBackground();
    platform::UserDefaults::reloadStandard();
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("NewFeatureVersionKey"), "1.0");
}
