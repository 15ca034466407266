#pragma once
// The change-password screen under the red bar "修改密码": a red band with the signed-in phone number, a white panel
// with the current password, the new password and the new password again (all hidden as typed), a length hint and
// "确认修改". The entries are checked in order (lengths in UTF-16 units) and the first failure is an alert; then
// the change is sent with the stored token and phone number.
//
// Only an accepted change ends the login: the login data is cleared, the tip "修改成功!" shows and 2.0 s later a new
// root screen shows the login screen with the remembered account. A refusal shows the server's message and keeps
// the merchant signed in on this screen with the fields as typed; a transport failure, or an answer that is no
// password-change answer, shows "系统繁忙,稍后再试".

#include "account/ZPWChangePasswordViewModel.h"
#include "common/ZPWBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/views/View.h"

#include <memory>
#include <string>

class ZPWChangePasswordViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWChangePasswordViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "修改密码";
    static constexpr const char* kAccountFormat = "账号: ";
    static constexpr const char* kConfirmTitle = "确认修改";
    static constexpr const char* kHint = "密码长度至少6个字符，最多16个字符";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kAlertButton = "确定";
    static constexpr const char* kEmptyOldMessage = "原始密码不能为空！";
    static constexpr const char* kNewLengthMessage = "新密码长度至少6个字符，最多16个字符！";
    static constexpr const char* kRepeatLengthMessage = "确认密码长度至少6个字符，最多16个字符";
    static constexpr const char* kMismatchMessage = "新密码和确认密码不相同！";
    static constexpr const char* kChangeSucceeded = "修改成功!";
    static constexpr std::size_t kMinLength = 6;
    static constexpr std::size_t kMaxLength = 16;
    // From the success tip to the new root screen.
    static constexpr double kBackRootDelay = 2.0;

    ZPWChangePasswordViewController() = default;
    ~ZPWChangePasswordViewController() override;

    // Set by the creator before the view loads.
    const std::shared_ptr<ZPWChangePasswordViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWChangePasswordViewModel> viewModel) { viewModel_ = std::move(viewModel); }

    const std::shared_ptr<platform::ui::View>& headerView() const { return headerView_; }
    void setHeaderView(std::shared_ptr<platform::ui::View> view) { headerView_ = std::move(view); }
    const std::shared_ptr<platform::ui::View>& backView() const { return backView_; }
    void setBackView(std::shared_ptr<platform::ui::View> view) { backView_ = std::move(view); }
    // Current password, new password, new password again.
    const std::shared_ptr<platform::ui::TextField>& yPswField() const { return yPswField_; }
    void setYPswField(std::shared_ptr<platform::ui::TextField> field) { yPswField_ = std::move(field); }
    const std::shared_ptr<platform::ui::TextField>& nPswField() const { return nPswField_; }
    void setNPswField(std::shared_ptr<platform::ui::TextField> field) { nPswField_ = std::move(field); }
    const std::shared_ptr<platform::ui::TextField>& sPswField() const { return sPswField_; }
    void setSPswField(std::shared_ptr<platform::ui::TextField> field) { sPswField_ = std::move(field); }

    // The bar "修改密码", the header, the panel and the inputs, then the subscriptions to the view model.
    void viewDidLoad() override;
    // The red band with the avatar and the phone number.
    void createHeadView();
    // The white panel with its three rows and rules.
    void createBackView();
    // The hint and the confirm button.
    void createInput();
    // A left-aligned label in the 13-point system font, "#323232".
    std::shared_ptr<platform::ui::Label> createBaceLabel(const std::string& text);
    // A borderless field in the 12-point system font.
    std::shared_ptr<platform::ui::TextField> createBaceTextField(const std::string& placeholder);
    // A custom button: background "#ee5f50", the title in white, corners of radius 4 that clip.
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);

    // "确认修改": the checks, then the overlay and the request.
    void modifyPassword(platform::ui::Control& sender);
    // After an accepted change: a new root screen (which shows the login screen) becomes the window's root.
    void backRootView();

private:
    std::shared_ptr<ZPWChangePasswordViewController> sharedSelf();
    void changeAnswerArrived();
    void changeFailed(const std::optional<platform::Error>& failure);
    static void showInputAlert(const std::string& message);

    std::shared_ptr<ZPWChangePasswordViewModel> viewModel_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::TextField> yPswField_;
    std::shared_ptr<platform::ui::TextField> nPswField_;
    std::shared_ptr<platform::ui::TextField> sPswField_;
};
