#pragma once
// The application delegate: starts the map and video SDKs, creates the one window, shows the first-launch guide
// when the short version is new on this device and otherwise installs the root screen, and answers every
// "NOTIFICATION_LOGOUT" with the forced-logout alert. It forwards activation changes and remote-notification
// callbacks to the SDKs. Main thread only.

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/MapManager.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/controllers/Window.h"

#include <memory>
#include <thread>

class AppDelegate : public platform::ui::Responder,
                    public platform::ApplicationDelegate,
                    public platform::sdk::MapGeneralDelegate {
    PLATFORM_CLASS(AppDelegate, Responder)
public:
    // Compiled-in configuration of the SDKs.
    static constexpr const char* kMapAppKey = "Mk7Qp2Ld9Xw4Tn6Rb3Hs8Vz1";
    static constexpr const char* kVideoPrivateKey = "qhWvTrmbaK";
    static constexpr const char* kVideoReadToken = "3f9a2c1e-7b4d-4e8a-9c6f-2d1b7e5a";
    static constexpr const char* kVideoWriteToken = "8c2e5f7a-1d3b-4a9e-8f6c-5b2d9e1f";
    static constexpr const char* kVideoUserId = "a8f3c2e9d1";
    // The video download folder, relative to the home directory.
    static constexpr const char* kVideoDownloadPath = "Documents/VideoDownloads";
    // The guide's pages and its enter button's background.
    static constexpr const char* kGuideImageNames[] = {"guide_one", "guide_two", "guide_three"};
    static constexpr const char* kGuideEnterImageName = "guide_enter";

    static constexpr const char* kForceLogoutTitle = "提示";
    static constexpr const char* kForceLogoutMessage = "您的帐号已被其他设备登陆,您被迫下线";
    static constexpr const char* kForceLogoutButton = "重新登录";
    // Delay between the tap on "重新登录" and the new root screen.
    static constexpr double kForceLogoutDelay = 0.5;

    AppDelegate() = default;

    // Launch: SDKs, window, guide or root screen, key window, logout observer. Returns true.
    bool didFinishLaunching(platform::Application& application,
                            const platform::Value::Dictionary& launchOptions) override;

    // Makes a new root screen with a new root view model, inside a new navigation controller with a hidden bar,
    // the window's root view controller (the previous root is dropped).
    void enter();
    // Observes "NOTIFICATION_LOGOUT" (any sender) with forceLogout, for as long as this delegate lives.
    void registerNotif();
    // Defers to the main queue and shows the forced-logout alert; its button clears the login data and installs a
    // new root screen 0.5 s later.
    void forceLogout();

    void didBecomeActive(platform::Application& application) override;
    void willResignActive(platform::Application& application) override;
    void didEnterBackground(platform::Application& application) override;
    void willEnterForeground(platform::Application& application) override;
    void willTerminate(platform::Application& application) override;
    // The map SDK's network-state callback: nothing to do.
    void onGetNetworkState(int error) override;

    void didRegisterForRemoteNotifications(platform::Application& application,
                                           const platform::Value::Data& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(platform::Application& application,
                                                 const platform::Error& error) override;
    void didReceiveRemoteNotification(platform::Application& application,
                                      const platform::Value::Dictionary& payload) override;

    // Registration for remote notifications (badge, sound and alert) and the push client's launch handling.
    // The launch sequence does not use it.
    void registerAPNS(platform::Application& application, const platform::Value::Dictionary& launchOptions);
    // Starts the e-commerce SDK (environment 2, its cloud-push integration on) and logs how its asynchronous
    // initialisation ended. The launch sequence does not use it.
    void initCommerceSdk();
    // Observes the push client's in-app messages with onMessageReceived. The launch sequence does not use it.
    void registerMsgReceive();
    // Shows an in-app message, the UTF-8 text of the notification's data (userInfo "data", since a notification's
    // object is an object reference here), in an alert "有消息抵达" with "Cancel" and "OK"; from another thread
    // the same work goes to the main queue.
    void onMessageReceived(const platform::Notification& notification);
    // The message alert's button callback: nothing to do.
    void alertViewClickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex);

    const std::shared_ptr<platform::ui::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<platform::ui::Window> window) { window_ = std::move(window); }
    const std::shared_ptr<platform::sdk::MapManager>& mapManager() const { return mapManager_; }
    void setMapManager(std::shared_ptr<platform::sdk::MapManager> manager) { mapManager_ = std::move(manager); }

private:
    std::shared_ptr<AppDelegate> sharedSelf();
    void showMessageAlert(const std::string& text);

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::sdk::MapManager> mapManager_;
    // The thread the application launched on: the main thread.
    std::thread::id mainThread_ = std::this_thread::get_id();
};
