#pragma once
// The service-station authorisation: on a red page, the code field with its heading, "取消" (back to the root of
// the stack) and "确定" (sends the code with the stored token). An accepted code is stored as the station phone with
// status 1 two seconds after the tip "授权成功!", and a new main tab bar becomes the window's root.
// Nothing in the app opens this screen; it is kept as the app was designed.

#include <memory>
#include <string>

#include "account/ZPWServiceStationViewModel.h"
#include "common/ZPWBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/textinput/TextField.h"

class ZPWServiceStationViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWServiceStationViewController, ZPWBaseViewController)
public:
    static constexpr const char* kPrompt = "请输入服务站授权码";
    static constexpr const char* kEmptyMessage = "服务站授权码不能为空！";
    static constexpr const char* kSubmitting = "正在提交申请";
    static constexpr const char* kSucceeded = "授权成功!";
    static constexpr double kTabBarDelay = 2.0;
    static constexpr std::int64_t kCancelTag = 100;
    static constexpr std::int64_t kConfirmTag = 101;

    ZPWServiceStationViewController() = default;
    ~ZPWServiceStationViewController() override;

    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
    void setCancelButton(std::shared_ptr<platform::ui::Button> button) { cancelButton_ = std::move(button); }
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
    void setConfirmButton(std::shared_ptr<platform::ui::Button> button) { confirmButton_ = std::move(button); }
    const std::shared_ptr<platform::ui::TextField>& numberField() const { return numberField_; }
    void setNumberField(std::shared_ptr<platform::ui::TextField> field) { numberField_ = std::move(field); }
    const std::shared_ptr<ZPWServiceStationViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWServiceStationViewModel> viewModel) { viewModel_ = std::move(viewModel); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void createUI();
    // Both buttons' action: "取消" pops to the root; "确定" checks the field and sends the code.
    void pressBtn(platform::ui::Control& sender);
    // A touch outside the controls closes the keyboard.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    std::shared_ptr<ZPWServiceStationViewController> sharedSelf();
    void answerArrived();
    void requestFailed(const std::optional<platform::Error>& failure);
    void installTabBar(const std::string& acceptedCode);

    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
    std::shared_ptr<platform::ui::TextField> numberField_;
    std::shared_ptr<ZPWServiceStationViewModel> viewModel_;
    // The code of the request under way: what the server accepts is what gets stored.
    std::string submittedCode_;
};
