// The application delegate: the launch sequence, the life-cycle and remote-notification callbacks, and the
// methods the launch does not use.

#include "common/ZPWLoginModel.h"
#include "app/AppDelegate.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "app/ZPWRootViewController.h"
#include "common/Httphelper.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/CloudPushClient.h"
#include "platform/sdk/CommerceSdk.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform::ui;
using platform::Application;
using platform::Value;
using platform::sdk::SdkCall;
using platform::sdk::SdkCallLog;
using platform::testing::Driver;

namespace {

// Flattens each recorded SDK call to "sdk.operation arg1 arg2", so whole call sequences compare as
// string vectors with readable failure output.
std::vector<std::string> describe(const std::vector<SdkCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        std::string line = c.sdk + "." + c.operation;
        for (const auto& a : c.arguments) line += " " + a;
        out.push_back(line);
    }
    return out;
}

class AppDelegateTest : public ::testing::Test {
protected:
    // Launches the delegate in a fresh environment where `setup` ran first; `guideSeen` stores the current short
    // version as the guide's, so no guide shows.
    void launch(bool guideSeen, const std::function<void()>& setup = {}) {
        // setup runs before the guide key is written, so when guideSeen is true the stored version
        // always matches the bundle, whatever setup did.
        driver.launch([] { return std::make_shared<AppDelegate>(); },
                      [guideSeen, setup] {
                          if (setup) setup();
                          if (guideSeen)
                              platform::UserDefaults::standard().setObject(
                                  GuidePagerViewController::kVersionKey,
                                  Value(platform::Bundle::main().shortVersionString()));
                      });
        // The delegate is read back from the driver, since the factory's pointer is not kept here.
        delegate = driver.delegateAs<AppDelegate>();
        ASSERT_TRUE(delegate);
    }

    Driver driver;
    std::shared_ptr<AppDelegate> delegate;
};

}  // namespace

// The expected log is the map start, the video download directory under the home Documents folder
// and video init. Then come the two calls from didBecomeActive, which the launch itself triggers.
TEST_F(AppDelegateTest, LaunchStartsTheSdksInOrderAndMakesTheWindowKeyAndVisible) {
    launch(true);
    const std::string downloads = platform::FileManager::homeDirectory() + "/Documents/VideoDownloads";
    EXPECT_EQ(describe(SdkCallLog::shared().calls()),
              (std::vector<std::string>{
                  "map.start Mk7Qp2Ld9Xw4Tn6Rb3Hs8Vz1 delegate",
                  "video.setDownloadDirectory " + downloads,
                  "video.init qhWvTrmbaK 3f9a2c1e-7b4d-4e8a-9c6f-2d1b7e5a 8c2e5f7a-1d3b-4a9e-8f6c-5b2d9e1f a8f3c2e9d1",
                  // didBecomeActive
                  "map.willForeground", "video.reload"}));
    EXPECT_TRUE(delegate->mapManager() && delegate->mapManager()->isStarted());
    const auto& window = delegate->window();
    ASSERT_TRUE(window);
    // The window must cover the full main screen bounds.
    EXPECT_EQ(window->frame(), Screen::main().bounds());
    // A null background colour is how a clear window is checked.
    EXPECT_FALSE(window->backgroundColor());  // clear
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Application::shared().isStatusBarHidden());
}

// With no stored guide version, the window's root must be the guide pager rather than the
// navigation screen.
TEST_F(AppDelegateTest, GuideDueLaunchShowsTheGuideWithTheEnterButtonBelowTheMiddle) {
    launch(false);
    auto guide = std::dynamic_pointer_cast<GuidePagerViewController>(delegate->window()->rootViewController());
    ASSERT_TRUE(guide);
    std::vector<std::string> imageNames;
    // A page without an image records an empty name, so the comparison still lines up page by
    // page.
    for (const auto& page : guide->pages()) imageNames.push_back(page->image() ? page->image()->name() : "");
    EXPECT_EQ(imageNames, (std::vector<std::string>{"guide_one", "guide_two", "guide_three"}));
    const auto& button = guide->enterButton();
    auto image = Image::named("guide_enter");
    ASSERT_TRUE(image);
    // The normal and highlighted states must both use the enter image as background.
    for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted)}) {
        ASSERT_TRUE(button->backgroundImageForState(state));
        EXPECT_EQ(button->backgroundImageForState(state)->name(), "guide_enter");
    }
    const Rect screen = Screen::main().bounds();
    EXPECT_EQ(button->bounds(), Rect(0, 0, image->size().width, image->size().height));
    // The button takes the image's size and sits at half the width and 85 percent of the height.
    // On a 320 by 568 screen that is (160, 482.8).
    EXPECT_EQ(button->center(), Point(screen.width() * 0.5, screen.height() * 0.85));
}

// The first pass checks the root built at launch. The second calls enter, then requires a new
// navigation root with a new view model and an expired weak pointer to the old one.
TEST_F(AppDelegateTest, EnterInstallsANewRootScreenWithANewViewModelEachTime) {
    launch(true);
    std::weak_ptr<ViewController> previous = delegate->window()->rootViewController();
    std::shared_ptr<ZPWRootViewModel> previousModel;
    for (int i = 0; i < 2; ++i) {
        if (i > 0) delegate->enter();
        // Flushes queued main-loop work, so the root installed by launch or enter is in place
        // before it is read.
        driver.runPending();
        auto navigation = std::dynamic_pointer_cast<NavigationController>(delegate->window()->rootViewController());
        ASSERT_TRUE(navigation);
        EXPECT_TRUE(navigation->isNavigationBarHidden());
        auto root = std::dynamic_pointer_cast<ZPWRootViewController>(navigation->viewControllers().front());
        ASSERT_TRUE(root);
        ASSERT_TRUE(root->viewModel());
        // previousModel starts null, so on the first pass this only requires that some view model
        // exists.
        EXPECT_NE(root->viewModel(), previousModel);
        previousModel = root->viewModel();
        if (i > 0) {
            EXPECT_TRUE(previous.expired());  // the old hierarchy is released
        }
        previous = navigation;
    }
}

TEST_F(AppDelegateTest, LifeCycleCallbacksReachOnlyTheMapAndVideoSdks) {
    launch(true);
    struct Case {
        const char* name;
        std::function<void(Application&)> event;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"resign active", [](Application& a) { a.resignActive(); }, {"map.willBackground"}},
        {"background", [](Application& a) { a.enterBackground(); }, {}},
        {"foreground", [](Application& a) { a.enterForeground(); }, {}},
        {"become active", [](Application& a) { a.becomeActive(); }, {"map.willForeground", "video.reload"}},
        {"terminate", [](Application& a) { a.terminate(); }, {}},
    };
    // Each event runs against a cleared call log, so its expected list holds only that event's
    // calls. Background, foreground and terminate must reach no SDK.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SdkCallLog::shared().clear();
        c.event(Application::shared());
        EXPECT_EQ(describe(SdkCallLog::shared().calls()), c.calls);
    }
    SdkCallLog::shared().clear();
    // A network-state change must not touch any SDK.
    delegate->onGetNetworkState(3);
    EXPECT_TRUE(SdkCallLog::shared().calls().empty());
}

TEST_F(AppDelegateTest, MapStartFailureWritesTheConsoleLineAndLaunchGoesOn) {
    auto log = platform::Log::capture();
    // The flag makes the map start fail during this launch, before the delegate exists.
    launch(true, [] { platform::sdk::MapManager::setStartShouldFail(true); });
    EXPECT_TRUE(log.contains("manager start failed!"));
    // Five calls, the same count as a normal launch: the start failure stops nothing that follows
    // it.
    EXPECT_EQ(describe(SdkCallLog::shared().calls()).size(), 5u);
    EXPECT_TRUE(delegate->window()->isKeyWindow());

    auto quiet = platform::Log::capture();
    // This second launch does not set the flag, and it must not log the failure line, so the
    // failure setting does not carry into the next launch.
    launch(true);
    EXPECT_FALSE(quiet.contains("manager start failed!"));
}

TEST_F(AppDelegateTest, RemoteNotificationCallbacksGoToThePushClientAndTheConsole) {
    launch(true);
    SdkCallLog::shared().clear();
    auto log = platform::Log::capture();
    Application& app = Application::shared();
    // The token bytes must reach the push client as lowercase hex: 01 ab ff gives 01abff.
    app.deliverDeviceToken(Value::Data{0x01, 0xab, 0xff});
    app.deliverRemoteNotificationRegistrationFailure(platform::Error("push", 3010, "no simulator"));
    app.deliverRemoteNotification(Value::Dictionary{{"aps", Value(Value::Dictionary{{"alert", Value("hi")}})}});
    const auto calls = describe(SdkCallLog::shared().calls());
    // Two calls, not three: the registration failure goes only to the console.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "push.registerDevice 01abff");
    EXPECT_EQ(calls[1], R"(push.handleReceiveRemoteNotification {"aps":{"alert":"hi"}})");
    EXPECT_TRUE(log.contains("didFailToRegisterForRemoteNotificationsWithError no simulator"));
    EXPECT_TRUE(log.contains(R"({"aps":{"alert":"hi"}})"));
}

TEST_F(AppDelegateTest, RegisterApnsRegistersBadgeSoundAndAlertAndHandsOverTheLaunchOptions) {
    launch(true);
    SdkCallLog::shared().clear();
    Application& app = Application::shared();
    // registerAPNS is not reached by this launch path, so it is called directly. The options
    // dictionary must reach the push client as JSON text.
    delegate->registerAPNS(app, Value::Dictionary{{"k", Value("v")}});
    EXPECT_EQ(app.userNotificationTypes(), 7);
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
    EXPECT_EQ(describe(SdkCallLog::shared().calls()),
              std::vector<std::string>{R"(push.handleLaunching {"k":"v"})"});
}

TEST_F(AppDelegateTest, CommerceSdkStartLogsSuccessWithTheDeviceIdOrTheFailure) {
    launch(true);
    // Each pass clears the log and sets the failure flag, then runs initCommerceSdk. advance(0)
    // runs its completion. The flag is reset at once so a failure cannot leak into the next pass.
    for (const bool fails : {false, true}) {
        SdkCallLog::shared().clear();
        platform::sdk::CommerceSdk::setInitShouldFail(fails);
        auto log = platform::Log::capture();
        delegate->initCommerceSdk();
        driver.advance(0);
        platform::sdk::CommerceSdk::setInitShouldFail(false);
        EXPECT_EQ(describe(SdkCallLog::shared().calls()),
                  (std::vector<std::string>{"commerce.setEnvironment 2", "commerce.setCloudPushEnabled YES",
                                            "commerce.asyncInit"}));
        // The success lines and the failure line are mutually exclusive: exactly one set appears
        // in each pass.
        EXPECT_EQ(log.contains("======================> 初始化成功"), !fails);
        EXPECT_EQ(log.contains("======================> DeviceID："), !fails);
        EXPECT_EQ(log.contains("======================> 初始化失败:"), fails);
    }
}

TEST_F(AppDelegateTest, InAppMessagesShowAnAlertOnTheMainThread) {
    launch(true);
    delegate->registerMsgReceive();
    const std::string text = "门店活动开始了";
    // Posts the message-received notification with the text's UTF-8 bytes as data, which the alert
    // shows as its body.
    auto post = [&] {
        platform::NotificationCenter::defaultCenter().post(
            platform::sdk::CloudPushClient::messageReceivedNotification, nullptr,
            {{"data", Value(Value::Data(text.begin(), text.end()))}});
    };
    post();
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"有消息抵达", text, "Cancel", "OK"}));
    ASSERT_TRUE(driver.tapAlertButton("OK"));
    // Tapping OK must dismiss the alert completely.
    EXPECT_EQ(driver.topAlert(), nullptr);

    // A post from another thread must not show the alert straight away. It appears only after
    // runPending drains the main queue.
    std::thread worker(post);
    worker.join();
    EXPECT_EQ(driver.topAlert(), nullptr);  // handed to the main queue
    driver.runPending();
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"有消息抵达", text, "Cancel", "OK"}));
}

TEST_F(AppDelegateTest, ForcedLogoutNoticeShowsItsAlertOnlyOnALaterTurnAndOnlyWithASession) {
    launch(true);
    // The first post comes with no saved session, so no alert appears even after queued work runs.
    platform::NotificationCenter::defaultCenter().post(Httphelper::kForcedLogoutNotification);
    driver.runPending();
    EXPECT_EQ(driver.topAlert(), nullptr);  // nobody signed in

    // Saving a model with the success code and a token opens a session for the second post.
    ZPWLoginModel model;
    model.code = 100000;
    model.accessToken = "token";
    ZPWUserInfoManagerShared::sharedInstance().loginSuccessfulSaveData(model);
    platform::NotificationCenter::defaultCenter().post(Httphelper::kForcedLogoutNotification);
    // No alert right after posting. It appears only on a later main-loop turn, with a title, the
    // message and one button.
    EXPECT_EQ(driver.topAlert(), nullptr);
    driver.runPending();
    EXPECT_EQ(driver.alertTexts(),
              (std::vector<std::string>{"提示", "您的帐号已被其他设备登陆,您被迫下线", "重新登录"}));
}
