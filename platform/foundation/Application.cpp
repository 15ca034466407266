#include "platform/foundation/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace platform {
namespace {
std::string defaultSystemVersion() {
    if (const char* env = std::getenv("MERCHANT_SYSTEM_VERSION"); env && *env) return env;
    return "9.0";
}
}  // namespace

Application::Application() : systemVersion_(defaultSystemVersion()) {}

Application& Application::shared() { return Environment::current().get<Application>(); }

void Application::setDelegate(std::weak_ptr<ApplicationDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::shared_ptr<ApplicationDelegate> Application::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_.lock();
}

void Application::post(const char* name) { NotificationCenter::defaultCenter().post(name); }

bool Application::finishLaunching(const Value::Dictionary& launchOptions) {
    // A home left readable by others (an earlier version made it so) is closed before anything reads it.
    FileManager::secureAppHome();
    {
        std::lock_guard lock(mutex_);
        state_ = State::Inactive;
    }
    bool result = true;
    if (auto d = delegate()) result = d->didFinishLaunching(*this, launchOptions);
    post(DidFinishLaunchingNotification);
    return result;
}

void Application::resignActive() {
    if (auto d = delegate()) d->willResignActive(*this);
    {
        std::lock_guard lock(mutex_);
        state_ = State::Inactive;
    }
    post(WillResignActiveNotification);
}

void Application::enterBackground() {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Background;
    }
    if (auto d = delegate()) d->didEnterBackground(*this);
    post(DidEnterBackgroundNotification);
    UserDefaults::standard().synchronize();
}

void Application::enterForeground() {
    if (auto d = delegate()) d->willEnterForeground(*this);
    {
        std::lock_guard lock(mutex_);
        state_ = State::Inactive;
    }
    post(WillEnterForegroundNotification);
}

void Application::becomeActive() {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Active;
    }
    if (auto d = delegate()) d->didBecomeActive(*this);
    post(DidBecomeActiveNotification);
}

void Application::terminate() {
    if (auto d = delegate()) d->willTerminate(*this);
    post(WillTerminateNotification);
    UserDefaults::standard().synchronize();
    std::lock_guard lock(mutex_);
    state_ = State::NotRunning;
}

Application::State Application::applicationState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void Application::registerForRemoteNotifications() {
    std::lock_guard lock(mutex_);
    registeredForRemote_ = true;
}

void Application::registerUserNotificationSettings(int types) {
    std::lock_guard lock(mutex_);
    userNotificationTypes_ = types;
}

bool Application::isRegisteredForRemoteNotifications() const {
    std::lock_guard lock(mutex_);
    return registeredForRemote_;
}

int Application::userNotificationTypes() const {
    std::lock_guard lock(mutex_);
    return userNotificationTypes_;
}

void Application::deliverDeviceToken(const Value::Data& deviceToken) {
    if (auto d = delegate()) d->didRegisterForRemoteNotifications(*this, deviceToken);
}

void Application::deliverRemoteNotificationRegistrationFailure(const Error& error) {
    if (auto d = delegate()) d->didFailToRegisterForRemoteNotifications(*this, error);
}

void Application::deliverRemoteNotification(const Value::Dictionary& payload) {
    if (auto d = delegate()) d->didReceiveRemoteNotification(*this, payload);
}

// A URL here: a scheme (a letter, then letters, digits, "+", "-" or "."), ":", and the rest made only of
// characters a URL may hold (printable ASCII other than space, quotes, angle brackets and the like), with every
// "%" starting a two-digit hexadecimal escape.
bool Application::isValidURL(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (std::size_t i = colon + 1; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c >= 0x7f) return false;
        if (std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos) return false;
        if (c == '%') {
            if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
                return false;
        }
    }
    return true;
}

bool Application::openURL(const std::string& url) {
    if (!isValidURL(url)) return false;
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(mutex_);
        openedURLs_.push_back(url);
        opener = urlOpener_;
    }
    if (opener) opener(url);
    return true;
}

void Application::setURLOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(mutex_);
    urlOpener_ = std::move(opener);
}

std::vector<std::string> Application::openedURLs() const {
    std::lock_guard lock(mutex_);
    return openedURLs_;
}

void Application::addWindow(const std::shared_ptr<Object>& window) {
    if (!window) return;
    std::lock_guard lock(mutex_);
    std::erase_if(windows_, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    for (const auto& w : windows_)
        if (w.lock() == window) return;
    windows_.push_back(window);
}

std::vector<std::weak_ptr<Object>> Application::windows() const {
    std::lock_guard lock(mutex_);
    std::vector<std::weak_ptr<Object>> live;
    for (const auto& w : windows_)
        if (!w.expired()) live.push_back(w);
    return live;
}

void Application::setKeyWindow(const std::shared_ptr<Object>& window) {
    addWindow(window);
    std::lock_guard lock(mutex_);
    keyWindow_ = window;
}

std::shared_ptr<Object> Application::keyWindow() const {
    std::lock_guard lock(mutex_);
    return keyWindow_.lock();
}

void Application::setStatusBarHidden(bool hidden) {
    std::lock_guard lock(mutex_);
    statusBarHidden_ = hidden;
}

bool Application::isStatusBarHidden() const {
    std::lock_guard lock(mutex_);
    return statusBarHidden_;
}

std::string Application::systemVersion() const {
    std::lock_guard lock(mutex_);
    return systemVersion_;
}

void Application::setSystemVersion(std::string version) {
    std::lock_guard lock(mutex_);
    systemVersion_ = version.empty() ? defaultSystemVersion() : std::move(version);
}

}  // namespace platform
