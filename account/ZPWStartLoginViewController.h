#pragma once
// The login screen: the logo, a white panel with the account and password fields, the "记住账号" check box and the
// "登录" button under the red bar titled "登录". A successful login stores the login data (the login service does)
// and, 1.1 s after the tip "登录成功!", makes a new main tab bar the window's root. A login the device could not
// keep goes on all the same; its tip says so instead ("登录信息无法保存到本机").
//
// The tab bar lives in the application layer, which builds on this one; the application therefore registers how a
// tab bar of a given type is made with setTabBarFactory at start-up.

#include "account/ZPWStartLoginViewModel.h"
#include "common/ZPWBaseViewController.h"
#include "common/ZPWCheckBoxButton.h"
#include "common/ZPWCheckBoxButtonDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/textinput/TextField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZPWStartLoginViewController : public ZPWBaseViewController, public ZPWCheckBoxButtonDelegate {
    PLATFORM_CLASS(ZPWStartLoginViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "登录";
    static constexpr const char* kAccountPlaceholder = "账号";
    static constexpr const char* kPasswordPlaceholder = "密码";
    static constexpr const char* kRememberTitle = "记住账号";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kAlertButton = "确定";
    static constexpr const char* kEmptyAccountMessage = "账号不能为空！";
    static constexpr const char* kEmptyPasswordMessage = "密码只能输入6-16个字母、数字、下划线！";
    static constexpr const char* kLoginSucceeded = "登录成功!";
    // After the success tip: a main-queue delay, then a delayed perform of createTabbar.
    static constexpr double kTabBarDelay = 1.0;
    static constexpr double kTabBarPerformDelay = 0.1;

    // Makes the main tab bar of a type (0 or 1).
    using TabBarFactory = std::function<std::shared_ptr<platform::ui::ViewController>(std::int64_t type)>;
    static void setTabBarFactory(TabBarFactory factory);
    static const TabBarFactory& tabBarFactory();

    ZPWStartLoginViewController() = default;
    ~ZPWStartLoginViewController() override;

    // Set by the creator before the view loads.
    const std::shared_ptr<ZPWStartLoginViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWStartLoginViewModel> viewModel) { viewModel_ = std::move(viewModel); }

    const std::shared_ptr<platform::ui::ImageView>& textBackView() const { return textBackView_; }
    void setTextBackView(std::shared_ptr<platform::ui::ImageView> view) { textBackView_ = std::move(view); }
    const std::shared_ptr<platform::ui::TextField>& amountField() const { return amountField_; }
    void setAmountField(std::shared_ptr<platform::ui::TextField> field) { amountField_ = std::move(field); }
    const std::shared_ptr<platform::ui::TextField>& psdField() const { return psdField_; }
    void setPsdField(std::shared_ptr<platform::ui::TextField> field) { psdField_ = std::move(field); }
    bool isSaveInfo() const { return isSaveInfo_; }
    void setIsSaveInfo(bool save) { isSaveInfo_ = save; }

    // The bar titled "登录" without buttons, the logo, the panel with the fields, the check box and the button;
    // then the subscriptions to the view model's content and error signals.
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    // The login button's action: alerts for an empty account or password, else the overlay and the request.
    void startLogin(platform::ui::Control& sender);
    // The check box's state is the remember-account flag.
    void didSelectedCheckBox(ZPWCheckBoxButton& checkBox, bool checked) override;
    // Makes a new tab bar of the view model's type (0 or 1) the root of the window that holds this screen.
    void createTabbar();
    // Back goes to the root of the stack, animated (the bar shows no back button on this screen).
    void leftButtonClick() override;
    // A touch outside the fields closes the keyboard; the touch goes no further.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

    // The builders, each run once by viewDidLoad: the logo and the panel; the rules, icons and fields in the
    // panel; the check box and the login button below it.
    void createLogoAndBackView();
    void createTextField();
    void createCheckBox();
    // A custom button: white, the title in "#ee5f50", corners of radius 4 that clip.
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);
    // A borderless field in the 14-point system font with the clear button while editing.
    std::shared_ptr<platform::ui::TextField> createBaceTextField(const std::string& placeholder);

private:
    std::shared_ptr<ZPWStartLoginViewController> sharedSelf();
    void loginAnswerArrived();
    void loginFailed(const std::optional<platform::Error>& failure);
    static void showInputAlert(const std::string& message);

    std::shared_ptr<ZPWStartLoginViewModel> viewModel_;
    std::shared_ptr<platform::ui::ImageView> textBackView_;
    std::shared_ptr<platform::ui::TextField> amountField_;
    std::shared_ptr<platform::ui::TextField> psdField_;
    bool isSaveInfo_ = false;
};
