#pragma once
// Registration: the logo, a white panel with the phone field and its count-down button, the SMS-code field and
// the password field, the agreement check box with the link to the user agreement, and "立即注册". A successful
// registration shows "注册成功!" and 1.0 s later pushes a new login screen; nothing is stored on the device.
// Nothing in the app opens this screen but the welcome page, which nothing opens.

#include <memory>
#include <string>

#include "account/ZPWRegisterViewModel.h"
#include "account/ZPWSmsCodeForm.h"
#include "common/ZPWBaseViewController.h"
#include "common/ZPWCheckBoxButtonDelegate.h"
#include "common/ZPWCountDownButton.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/textinput/TextField.h"

class ZPWRegisterViewController : public ZPWBaseViewController,
                                  public ZPWCheckBoxButtonDelegate,
                                  public platform::ui::TextFieldDelegate {
    PLATFORM_CLASS(ZPWRegisterViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "注册";
    static constexpr const char* kSucceeded = "注册成功!";
    static constexpr double kLoginDelay = 1.0;

    ZPWRegisterViewController() = default;
    ~ZPWRegisterViewController() override;

    const std::shared_ptr<ZPWRegisterViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWRegisterViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<platform::ui::ImageView>& textBackView() const { return textBackView_; }
    const std::shared_ptr<platform::ui::Button>& registerButton() const { return registerButton_; }
    bool isEbleRegister() const { return isEbleRegister_; }
    const std::shared_ptr<platform::ui::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<platform::ui::TextField>& phoneField() const { return form_.phone; }
    const std::shared_ptr<platform::ui::TextField>& codeField() const { return form_.code; }
    const std::shared_ptr<platform::ui::TextField>& pswField() const { return form_.password; }
    const std::shared_ptr<ZPWCountDownButton>& countDownButton() const { return form_.codeButton; }

    void viewDidLoad() override;
    // Pushes a new login screen (type 0) on top of this one.
    void registerSuccessLogin();
    void viewWillDisappear(bool animated) override;
    void createCountDownButton();
    void createCheckBoxAndButton();
    void userAgreement(platform::ui::Control& sender);
    void startRegister(platform::ui::Control& sender);
    void didSelectedCheckBox(ZPWCheckBoxButton& checkBox, bool checked) override;
    void createRegisterField();
    void createLogoAndBackView();
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);
    std::shared_ptr<platform::ui::TextField> createBaceTextField(const std::string& placeholder);
    // At most 11 units in the phone field and 6 in the code field; a paste past that is refused whole.
    bool textField(platform::ui::TextField& field, platform::ui::TextRange range,
                   const std::string& replacement) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    std::shared_ptr<ZPWRegisterViewController> sharedSelf();
    void askForSmsCode();
    void contentArrived(const platform::Value& tag);
    void requestFailed(const std::optional<platform::Error>& failure);

    std::shared_ptr<ZPWRegisterViewModel> viewModel_;
    std::shared_ptr<platform::ui::ImageView> textBackView_;
    std::shared_ptr<platform::ui::Button> registerButton_;
    bool isEbleRegister_ = false;
    std::shared_ptr<platform::ui::TextField> nameField_;
    ZPWSmsCodeForm form_;
    std::shared_ptr<platform::ui::View> checkBox_;
};
