#pragma once
// The running application: life-cycle events forwarded to its delegate and posted as notifications, opened URLs,
// windows, the status-bar flag, the system version and the remote-notification callbacks.
// The host (the app's main loop or the test driver) raises the events; everything runs on the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

class Application;

// Every call defaults to doing nothing.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application&, const Value::Dictionary& /*launchOptions*/) { return true; }
    virtual void willResignActive(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void didBecomeActive(Application&) {}
    virtual void willTerminate(Application&) {}
    virtual void didRegisterForRemoteNotifications(Application&, const Value::Data& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(Application&, const Error&) {}
    virtual void didReceiveRemoteNotification(Application&, const Value::Dictionary& /*payload*/) {}
};

class Application {
public:
    enum class State { NotRunning, Inactive, Active, Background };

    static constexpr const char* DidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
    static constexpr const char* WillResignActiveNotification = "ApplicationWillResignActiveNotification";
    static constexpr const char* DidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
    static constexpr const char* WillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
    static constexpr const char* DidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
    static constexpr const char* WillTerminateNotification = "ApplicationWillTerminateNotification";

    static Application& shared();

    // The delegate is held weakly; its owner keeps it alive.
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate);
    std::shared_ptr<ApplicationDelegate> delegate() const;

    // Life-cycle events raised by the host: each calls the delegate, then posts its notification.
    bool finishLaunching(const Value::Dictionary& launchOptions = {});  // the delegate's answer
    void resignActive();
    void enterBackground();  // also writes unsaved user defaults, as the platform does on backgrounding
    void enterForeground();
    void becomeActive();
    void terminate();  // also writes unsaved user defaults
    State applicationState() const;

    // Remote notifications: the app asks, the host answers through the deliver calls.
    void registerForRemoteNotifications();
    void registerUserNotificationSettings(int types);
    bool isRegisteredForRemoteNotifications() const;
    int userNotificationTypes() const;
    void deliverDeviceToken(const Value::Data& deviceToken);
    void deliverRemoteNotificationRegistrationFailure(const Error& error);
    void deliverRemoteNotification(const Value::Dictionary& payload);

    // Opens an address: true (and recorded) when the text is a URL with a scheme; it then also goes to the URL
    // opener when one is set (the desktop's own, while the app runs in a window).
    bool openURL(const std::string& url);
    std::vector<std::string> openedURLs() const;
    // Where opened addresses go outside the app; none (the default) only records them. Called on the main thread.
    void setURLOpener(std::function<void(const std::string&)> opener);
    static bool isValidURL(const std::string& url);

    // Windows (owned elsewhere; the UI layer adds them and casts them back).
    void addWindow(const std::shared_ptr<Object>& window);
    std::vector<std::weak_ptr<Object>> windows() const;  // live windows, in the order added
    void setKeyWindow(const std::shared_ptr<Object>& window);  // also adds it to the windows
    std::shared_ptr<Object> keyWindow() const;

    void setStatusBarHidden(bool hidden);
    bool isStatusBarHidden() const;

    // The device's system version text: default "9.0", $MERCHANT_SYSTEM_VERSION, or the setter's.
    std::string systemVersion() const;
    void setSystemVersion(std::string version);

    // One per environment: use shared().
    Application();

private:
    void post(const char* name);

    mutable std::mutex mutex_;
    std::weak_ptr<ApplicationDelegate> delegate_;
    State state_ = State::NotRunning;
    std::vector<std::string> openedURLs_;
    std::function<void(const std::string&)> urlOpener_;
    std::vector<std::weak_ptr<Object>> windows_;
    std::weak_ptr<Object> keyWindow_;
    bool statusBarHidden_ = false;
    std::string systemVersion_;
    bool registeredForRemote_ = false;
    int userNotificationTypes_ = 0;
};

}  // namespace platform
