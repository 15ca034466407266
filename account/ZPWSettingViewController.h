#pragma once
// The settings screen under the red bar "我的": the signed-in phone number, the row "修改密码" that opens the
// change-password screen, and "退出登录". Any logout answer ends the login at once (the login data is cleared
// whatever its code), shows its tip, and 2.0 s later a new root screen replaces everything and shows the login
// screen; when the login data cannot be taken off the device, its tip says the logout failed and the screen stays.
// A transport failure, or an answer that is no logout answer, shows "系统繁忙,稍后再试" and keeps the merchant
// signed in.

#include "account/ZPWSettingViewModel.h"
#include "common/ZPWBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"

#include <memory>
#include <string>

class ZPWSettingViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWSettingViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "我的";
    static constexpr const char* kAccountFormat = "我的账号: ";
    static constexpr const char* kRowTitle = "修改密码";
    static constexpr const char* kRowAction = "修改";
    static constexpr const char* kLogoutTitle = "退出登录";
    static constexpr const char* kLogoutSucceeded = "退出成功!";
    // From the logout tip to the new root screen.
    static constexpr double kBackRootDelay = 2.0;

    ZPWSettingViewController() = default;
    ~ZPWSettingViewController() override;

    // Set by the creator before the view loads.
    const std::shared_ptr<ZPWSettingViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWSettingViewModel> viewModel) { viewModel_ = std::move(viewModel); }

    // The bar "我的" with the back button, the view (createUserLabel), then the subscriptions to the view model.
    void viewDidLoad() override;
    // The account label, the password row and the logout button.
    void createUserLabel();
    // A custom button: background "#ee5f50", the title in white, corners of radius 4 that clip.
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);

    // "退出登录": the overlay, then the logout request; no confirmation is asked.
    void logout(platform::ui::Control& sender);
    // The password row: pushes a new change-password screen, animated.
    void modifyPswClick(platform::ui::Control& sender);
    // A new root screen (which shows the login screen) becomes the root of this screen's window.
    void backRootView();

    // The label with the signed-in phone number (read once, while the view loads).
    const std::shared_ptr<platform::ui::Label>& accountLabel() const { return accountLabel_; }

private:
    std::shared_ptr<ZPWSettingViewController> sharedSelf();
    void logoutAnswerArrived();
    void logoutFailed(const std::optional<platform::Error>& failure);
    // Takes the login off the device and schedules the new root; false (and its tip shown) when it cannot.
    bool endLoginAfterAnswer();

    std::shared_ptr<ZPWSettingViewModel> viewModel_;
    std::shared_ptr<platform::ui::Label> accountLabel_;
};
