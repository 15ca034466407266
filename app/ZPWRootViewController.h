#pragma once
// The first screen of the root navigation controller. It has no content of its own: when its view loads it sends
// the version check and, without waiting for the answer, pushes the main tab bar (login data stored) or the login
// screen, which covers it from then on. A version answer that offers an update brings the update alert over
// whatever screen shows. The swipe-back gesture never returns to this empty screen.
//
// It also holds a welcome layout (background, logo, three buttons) and its handlers, which nothing builds.

#include "app/ZPWRootViewModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"

#include <memory>
#include <string>

class ZPWRootViewController : public platform::ui::ViewController,
                              public platform::ui::NavigationControllerDelegate {
    PLATFORM_CLASS(ZPWRootViewController, ViewController)
public:
    static constexpr const char* kUpdateTitle = "发现新版本";
    static constexpr const char* kUpdateLater = "稍后再说";
    static constexpr const char* kUpdateNow = "现在更新";

    ZPWRootViewController() = default;
    ~ZPWRootViewController() override;

    // Set by whoever creates the screen, before its view loads; without one no version check is sent.
    const std::shared_ptr<ZPWRootViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWRootViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<platform::ui::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<platform::ui::Window> window) { window_ = std::move(window); }

    // White background, the version check, the push (enter), then the subscriptions to the view model.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Pushes, without animation, a new tab bar of type 0 when a token is stored, else the login screen.
    void enter();

    // The welcome layout, which nothing builds.
    void createBackgoundView();
    void createButton();
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);
    // "广告发布中心": the tab bar as the window's root for an authorised signed-in merchant, else the welcome
    // screen, pushed.
    void yClick(platform::ui::Control& sender);
    // "商城管理后台": the tip "暂未开通".
    void dClick(platform::ui::Control& sender);
    // "商家入驻说明": nothing.
    void sClick(platform::ui::Control& sender);
    void loginView();

    // The root navigation controller's veto of the edge-drag back gesture: no pop onto this empty screen.
    bool shouldBeginInteractivePop(platform::ui::NavigationController& navigationController) override;

private:
    // The content handler: the update alert when the answer offers an update.
    void versionAnswerArrived();

    std::shared_ptr<ZPWRootViewModel> viewModel_;
    std::shared_ptr<platform::ui::Window> window_;
};
