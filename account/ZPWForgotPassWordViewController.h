#pragma once
// Password reset ("忘记密码"): the logo, a white panel with the phone field and its count-down button, the SMS-code
// field and the new-password field, and "确定". A successful reset shows "修改成功" and pops the screen 2.0 s later;
// nothing is stored on the device.
// Nothing in the app opens this screen; it is kept as the app was designed.

#include <memory>
#include <string>

#include "account/ZPWForgotPasswordViewModel.h"
#include "account/ZPWSmsCodeForm.h"
#include "common/ZPWBaseViewController.h"
#include "common/ZPWCountDownButton.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/textinput/TextField.h"

class ZPWForgotPassWordViewController : public ZPWBaseViewController, public platform::ui::TextFieldDelegate {
    PLATFORM_CLASS(ZPWForgotPassWordViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "忘记密码";
    static constexpr const char* kSucceeded = "修改成功";
    static constexpr double kPopDelay = 2.0;

    ZPWForgotPassWordViewController() = default;
    ~ZPWForgotPassWordViewController() override;

    const std::shared_ptr<ZPWForgotPasswordViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWForgotPasswordViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<ZPWCountDownButton>& countDownButton() const { return form_.codeButton; }
    const std::shared_ptr<platform::ui::TextField>& userMobileTF() const { return form_.phone; }
    const std::shared_ptr<platform::ui::TextField>& messageCodeTF() const { return form_.code; }
    const std::shared_ptr<platform::ui::TextField>& passWordTF() const { return form_.password; }

    void viewDidLoad() override;
    void popViewController();
    void createUI();
    std::shared_ptr<platform::ui::TextField> createBaceTextField(const std::string& placeholder);
    void clickSubButton(platform::ui::Control& sender);
    // At most 11 units in the phone field and 6 in the code field; a paste past that is refused whole.
    bool textField(platform::ui::TextField& field, platform::ui::TextRange range,
                   const std::string& replacement) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    std::shared_ptr<ZPWForgotPassWordViewController> sharedSelf();
    void askForSmsCode();
    void contentArrived(const platform::Value& tag);
    void requestFailed(const std::optional<platform::Error>& failure);

    std::shared_ptr<ZPWForgotPasswordViewModel> viewModel_;
    ZPWSmsCodeForm form_;
};
