#pragma once
// The welcome page: a head picture, a label picture and the buttons "登录" and (for view-model type 0) "注册". It
// clears the stored login data when its view loads, hides both bars and the swipe-back gesture while it shows, and
// is left only forward: each button pushes a new login or registration screen with the view model's type as it is
// at the tap.
// Nothing in the app opens this screen (start-up goes to the login screen); it is kept as the app was designed.

#include <memory>
#include <string>

#include "account/ZPWLoginViewModel.h"
#include "common/ZPWBaseViewController.h"
#include "platform/ui/controls/Button.h"

class ZPWLoginViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWLoginViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "注册";
    static constexpr const char* kLoginTitle = "登录";
    static constexpr const char* kRegisterTitle = "注册";

    ZPWLoginViewController() = default;
    ~ZPWLoginViewController() override;

    const std::shared_ptr<ZPWLoginViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWLoginViewModel> viewModel) { viewModel_ = std::move(viewModel); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void createBackgoundView();
    void createButton();
    // Push a new login screen / registration screen with the view model's current type.
    void loginCallBack(platform::ui::Control& sender);
    void registerCallBack(platform::ui::Control& sender);
    // A custom button: white, the title in "#ee5f50", corners of radius 4 that clip.
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);
    // loginStyle 1 dismisses, 0 pops, anything else does nothing.
    void leftButtonClick() override;

private:
    std::shared_ptr<ZPWLoginViewController> sharedSelf();

    std::shared_ptr<ZPWLoginViewModel> viewModel_;
    std::shared_ptr<platform::ui::View> headPicture_;
};
