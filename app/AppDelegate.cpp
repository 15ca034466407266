/*
 * Sets up the application at launch and handles account-wide events. didFinishLaunching records
 * the main thread, registers the factories that lower layers use for tab bars and root screens,
 * starts the map and video SDKs, and then makes the window's root either the guide, whose enter
 * button calls enter, or the root screen directly. It then shows the window and starts observing
 * forced logouts. forceLogout and enter work together: the alert's button clears the login data
 * and later calls enter to start over. The push and message methods forward to the push client;
 * those not used at launch must be called explicitly.
 */
#include "app/AppDelegate.h"

#include "account/ZPWRootScreenInstaller.h"
#include "account/ZPWStartLoginViewController.h"
#include "app/ZPWTableBarController.h"
#include "app/ZPWRootViewController.h"
#include "app/ZPWRootViewModel.h"
#include "common/Httphelper.h"
#include "common/WeakCall.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/CloudPushClient.h"
#include "platform/sdk/CommerceSdk.h"
#include "platform/sdk/VideoSettings.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"

using namespace platform::ui;
using platform::Application;
using platform::Value;

// Uses weak_from_this, so the result is null rather than an exception when no std::shared_ptr owns
// this delegate.
std::shared_ptr<AppDelegate> AppDelegate::sharedSelf() {
    return std::static_pointer_cast<AppDelegate>(weak_from_this().lock());
}

bool AppDelegate::didFinishLaunching(Application& application, const Value::Dictionary&) {
    // onMessageReceived compares the current thread against this id to decide whether it may show
    // its alert directly.
    mainThread_ = std::this_thread::get_id();
    // One strong reference for the whole launch, passed to the map SDK as a weak delegate and to
    // each weakCall.
    auto self = sharedSelf();
    // The login screen (a layer below this one) makes its tab bars through the application.
    ZPWStartLoginViewController::setTabBarFactory(
        [](std::int64_t type) -> std::shared_ptr<ViewController> { return ZPWTableBarController::initTabBarType(type); });
    // Sign-outs in the account screens start over with a new root screen, given no view model.
    ZPWRootScreenInstaller::setRootScreenFactory(
        []() -> std::shared_ptr<ViewController> { return std::make_shared<ZPWRootViewController>(); });

    mapManager_ = std::make_shared<platform::sdk::MapManager>();
    // A failed start is only logged, and the launch goes on regardless.
    if (!mapManager_->start(kMapAppKey, std::weak_ptr<platform::sdk::MapGeneralDelegate>(self)))
        platform::Log::write("manager start failed!");

    // The download folder is set before the video settings are initialised.
    platform::sdk::VideoSettings::setDownloadDirectory(
        platform::FileManager::appendingPathComponent(platform::FileManager::homeDirectory(), kVideoDownloadPath));
    platform::sdk::VideoSettings::shared().initWith(kVideoPrivateKey, kVideoReadToken, kVideoWriteToken,
                                                    kVideoUserId);

    // The window must exist before either branch below, because enter returns early without it.
    window_ = std::make_shared<Window>(Screen::main().bounds());
    application.setStatusBarHidden(false);
    window_->setBackgroundColor(std::nullopt);

    // When a guide is due, enter runs only later, from the guide's enter button.
    if (GuidePagerViewController::isGuideDue()) {
        std::vector<std::string> pages(std::begin(kGuideImageNames), std::end(kGuideImageNames));
        auto guide = GuidePagerViewController::guideWithImageNames(
            std::move(pages),
            weakCall(self, &AppDelegate::enter),
            [](Button& button) {
                auto image = Image::named(kGuideEnterImageName);
                button.setBackgroundImage(image, ControlStateNormal);
                button.setBackgroundImage(image, ControlStateHighlighted);
                // A missing image yields a zero-size button rather than a failure.
                const Size size = image ? image->size() : Size{0, 0};
                button.setBounds(Rect(0, 0, size.width, size.height));
                const Rect screen = Screen::main().bounds();
                // Centred horizontally at 85% of the screen height; on a 375 by 667 screen that is
                // (187.5, 566.95).
                button.setCenter({screen.width() * 0.5, screen.height() * 0.85});
                button.setAccessibilityIdentifier("guide.enter");
            });
        // Names for scripts and tests to find the guide by.
        guide->pager()->setAccessibilityIdentifier("guide.pager");
        // Pages are numbered from 0, so three images give guide.page.0 to guide.page.2.
        for (std::size_t i = 0; i < guide->pages().size(); ++i)
            guide->pages()[i]->setAccessibilityIdentifier("guide.page." + std::to_string(i));
        window_->setRootViewController(guide);
    } else {
        enter();
    }

    // Runs after either branch has set a root, so the window is never shown without one.
    window_->makeKeyAndVisible();
    // Registered once the window is up, so any forced logout from then on can show its alert.
    registerNotif();
    return true;
}

void AppDelegate::enter() {
    // If called before launch has made the window, it does nothing.
    if (!window_) return;
    auto root = std::make_shared<ZPWRootViewController>();
    auto navigation = std::make_shared<NavigationController>(root);
    root->setViewModel(std::make_shared<ZPWRootViewModel>());
    navigation->setNavigationBarHidden(true);
    // Replaces whatever root was there, whether the guide or the screens of the ended session.
    window_->setRootViewController(navigation);
}

void AppDelegate::registerNotif() {
    auto self = sharedSelf();
    platform::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(self), Httphelper::kForcedLogoutNotification, nullptr,
        weakCall(self, &AppDelegate::forceLogout));
}

void AppDelegate::forceLogout() {
    // Only a session can be ended: with no login data stored (the version check of a first launch, a login
    // refused with this code) there is nobody to sign out, and the alert would only confuse.
    if (!ZPWUserInfoManagerShared::sharedInstance().checkUserIsLogin()) return;
    // Captured weakly, so the queued alert does not keep the delegate alive.
    std::weak_ptr<AppDelegate> weak = sharedSelf();
    // Deferred even on the main thread, so the alert follows the delivery of the answer that caused it.
    platform::RunLoop::main().async([weak] {
        AlertView::showWithTitle(kForceLogoutTitle, std::string(kForceLogoutMessage), std::string(kForceLogoutButton),
                                 {}, [weak](AlertView&, long index) {
                                     // Index 0 is the alert's only button; any other index is
                                     // ignored.
                                     if (index != 0) return;
                                     // The login data is cleared before the new root screen is
                                     // built, so that screen starts signed out.
                                     ZPWUserInfoManagerShared::sharedInstance().removeAllLoginData();
                                     // Waits 0.5 s before enter installs the new root screen.
                                     platform::RunLoop::main().after(kForceLogoutDelay,
                                                                     weakCall(weak, &AppDelegate::enter));
                                 });
    });
}

// --- Life cycle -----------------------------------------------------------------------------------------------

void AppDelegate::didBecomeActive(Application&) {
    platform::sdk::MapView::willForeground();
    // Reloads the video settings each time the app becomes active.
    platform::sdk::VideoSettings::shared().reload();
}

void AppDelegate::willResignActive(Application&) { platform::sdk::MapView::willBackground(); }

void AppDelegate::didEnterBackground(Application&) {}

void AppDelegate::willEnterForeground(Application&) {}

void AppDelegate::willTerminate(Application&) {}

void AppDelegate::onGetNetworkState(int) {}

// --- Remote notifications -------------------------------------------------------------------------------------

void AppDelegate::didRegisterForRemoteNotifications(Application&, const Value::Data& deviceToken) {
    // The token goes to the push client unchanged.
    platform::sdk::CloudPushClient::registerDevice(deviceToken);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(Application&, const platform::Error& error) {
    platform::Log::write("didFailToRegisterForRemoteNotificationsWithError " + error.localizedDescription);
}

void AppDelegate::didReceiveRemoteNotification(Application&, const Value::Dictionary& payload) {
    // Wrapped once, so the same value is logged as JSON and passed to the push client.
    const Value value(payload);
    platform::Log::write(value.toJsonText());
    platform::sdk::CloudPushClient::handleReceiveRemoteNotification(value);
}

void AppDelegate::registerAPNS(Application& application, const Value::Dictionary& launchOptions) {
    // Badge, sound and alert. Systems before 8.0 take the types with the registration itself; the platform here
    // has one road for both, settings first, then the registration.
    constexpr int kBadgeSoundAlert = 7;
    application.registerUserNotificationSettings(kBadgeSoundAlert);
    application.registerForRemoteNotifications();
    // The launch options go to the push client after both registration calls.
    platform::sdk::CloudPushClient::handleLaunching(Value(launchOptions));
}

void AppDelegate::initCommerceSdk() {
    platform::sdk::CommerceSdk::setEnvironment(2);
    platform::sdk::CommerceSdk::setCloudPushEnabled(true);
    // Both outcomes are only logged; nothing waits on this initialisation.
    platform::sdk::CommerceSdk::asyncInit(
        [] {
            platform::Log::write("======================> 初始化成功");
            platform::Log::write("======================> DeviceID：" + platform::sdk::CloudPushClient::deviceId());
        },
        [](const platform::Error& error) {
            platform::Log::write("======================> 初始化失败:" + error.localizedDescription);
        });
}

void AppDelegate::registerMsgReceive() {
    auto self = sharedSelf();
    platform::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(self), platform::sdk::CloudPushClient::messageReceivedNotification, nullptr,
        weakCall(self, &AppDelegate::onMessageReceived));
}

void AppDelegate::onMessageReceived(const platform::Notification& notification) {
    std::string text;
    // Raw data takes precedence over text; with neither, or with no data key, the alert shows
    // empty text.
    if (auto it = notification.userInfo.find("data"); it != notification.userInfo.end()) {
        if (const auto* data = it->second.data()) text.assign(data->begin(), data->end());
        else if (const auto* t = it->second.text()) text = *t;
    }
    // On the launch thread the alert is shown at once; otherwise the text is copied into the
    // closure that runs on the main queue.
    if (std::this_thread::get_id() == mainThread_) {
        showMessageAlert(text);
        return;
    }
    platform::RunLoop::main().async(
        weakCall(sharedSelf(), [text](AppDelegate& self) { self.showMessageAlert(text); }));
}

void AppDelegate::showMessageAlert(const std::string& text) {
    AlertView::showWithTitle(std::string("有消息抵达"), text, std::string("Cancel"), {"OK"},
                             weakCall(sharedSelf(), &AppDelegate::alertViewClickedButtonAtIndex));
}

void AppDelegate::alertViewClickedButtonAtIndex(AlertView&, long) {}
