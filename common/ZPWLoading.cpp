/*
 * Static helpers that send waiting overlays and tips to one of two mechanisms: the shared
 * ZPWToolLoadingView kept by the single ZPWLoading instance, or platform ProgressHUD overlays made
 * for each call. Most helpers use the application's key window as the host; the inView overloads
 * take it from the caller. The tip overloads fill in the 2-second interval and the key window, and
 * all of them end in the same showToolTip call.
 */
#include "common/ZPWLoading.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/controllers/Window.h"

using namespace platform::ui;

namespace {

// Class name of the window that holds the keyboard; our keyboard stand-in has none, so tips go to the last window.
constexpr const char* kKeyboardWindowClass = "UITextEffectsWindow";

// This is null when there is no key window or it is not a View; every caller passes that on, and
// the shown code then does nothing.
std::shared_ptr<View> keyWindowView() {
    return std::dynamic_pointer_cast<View>(platform::Application::shared().keyWindow());
}

}  // namespace

// The instance lives in the current environment, so each environment keeps its own shared tip
// view.
ZPWLoading& ZPWLoading::sharedManager() {
    // The shared view still uses the run loop and the notification centre when it goes: make them first so that
    // they are destroyed after it.
    platform::RunLoop::main();
    platform::NotificationCenter::defaultCenter();
    return platform::Environment::current().get<ZPWLoading>();
}

std::shared_ptr<ZPWToolLoadingView> ZPWLoading::getZPWToolLoadingView() {
    // The view is made on the first request and kept, so the loading mode and every tip share one
    // view and its state.
    if (!loadingView_) loadingView_ = std::make_shared<ZPWToolLoadingView>();
    return loadingView_;
}

void ZPWLoading::ZPWLoadingInWindow(const std::optional<std::string>& title, std::function<void()> close) {
    sharedManager().getZPWToolLoadingView()->showLoading(title, std::move(close), keyWindowView());
}

void ZPWLoading::ZPWToolTipInWindow(const std::optional<std::string>& text) {
    ZPWToolTipInWindow(text, kTipInterval);
}

void ZPWLoading::ZPWToolTipInWindow(const std::optional<std::string>& text, double displayInterVal) {
    ZPWToolTipInWindow(text, displayInterVal, keyWindowView());
}

// Unlike the view's own close, this skips the fade and does not run the close callback.
void ZPWLoading::ZPWHideInWindow() {
    auto view = sharedManager().getZPWToolLoadingView();
    // A tip's pending close has nothing left to close.
    if (const auto& timer = view->timer()) timer->invalidate();
    view->setTimer(nullptr);
    view->stopLoadingAnimating();
    view->unregisterFromNotifications();
    view->removeFromSuperview();
}

void ZPWLoading::ZPWToolTipInWindow(const std::optional<std::string>& text, const ViewPtr& inView) {
    ZPWToolTipInWindow(text, kTipInterval, inView);
}

void ZPWLoading::ZPWToolTipInWindow(const std::optional<std::string>& text, double displayInterVal,
                                    const ViewPtr& inView) {
    sharedManager().getZPWToolLoadingView()->showToolTip(text, displayInterVal, inView);
}

void ZPWLoading::ZPWToolTipInWindowTitle(const std::optional<std::string>& title,
                                         const std::optional<std::string>& detailTitle, double displayInterVal) {
    auto window = keyWindowView();
    if (!window) return;
    // A fresh HUD is made for each call, sized to the window; because removal on hide is set, the
    // delayed hide also takes it out of the window.
    auto hud = std::make_shared<ProgressHUD>(window->bounds());
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(title);
    hud->setDetailsLabelText(detailTitle);
    hud->setRemoveFromSuperViewOnHide(true);
    window->addSubview(hud);
    hud->show(true);
    hud->hide(true, displayInterVal);
}

void ZPWLoading::showActivityViewFromHUDTitle(const std::optional<std::string>& title, const ViewPtr& inView) {
    if (!inView) return;
    auto hud = ProgressHUD::showHUDAddedTo(inView, true);
    hud->setLabelText(title);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setDimBackground(false);
}

void ZPWLoading::hideHUDAnimated(bool animated, const ViewPtr& forView) {
    if (!forView) return;
    ProgressHUD::hideHUDForView(forView, animated);
}

void ZPWLoading::ZPWToolTipInKeyboardWindow(const std::optional<std::string>& text) {
    std::shared_ptr<View> target;
    std::shared_ptr<View> last;
    // Example: for the windows [main, keyboard window, alert], the keyboard window is the target.
    // With no match the alert, as the last window, is used. With no windows at all, both stay null
    // and nothing shows.
    for (const auto& weakWindow : platform::Application::shared().windows()) {
        auto window = std::dynamic_pointer_cast<View>(weakWindow.lock());
        if (!window) continue;
        if (!target && window->className() == kKeyboardWindowClass) target = window;
        last = window;
    }
    ZPWToolTipInWindow(text, kTipInterval, target ? target : last);
}
