#pragma once
// The feedback screen under the red bar "意见反馈" with "发送" at its right: the opinion in a text view (with a
// placeholder over it while it is empty), the contact number, and the writer's role (老板, 前台, 财务, 其他; one always
// chosen, 老板 first). The text and the contact are required. An accepted send closes the screen and calls
// `successfulBlock` once with "0"; a refusal shows the server's message and keeps the form; a transport failure, or
// an answer that is no feedback answer, shows "系统繁忙,稍后再试".

#include "account/ZPWFeedBackViewModel.h"
#include "common/ZPWBaseViewController.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controls/RadioButton.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/textinput/TextView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZPWFeedBackViewController : public ZPWBaseViewController,
                                  public platform::ui::TextViewDelegate,
                                  public platform::ui::RadioButtonDelegate {
    PLATFORM_CLASS(ZPWFeedBackViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "意见反馈";
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kPlaceholder = "请在此填写对栎舟鹭的建议或意见，帮助我们做的更好。";
    static constexpr const char* kContactTitle = "联系方式";
    static constexpr const char* kContactPlaceholder = "手机号码／区号＋固定电话";
    static constexpr const char* kRoleGroup = "group1";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kAlertButton = "确定";
    static constexpr const char* kEmptyContentMessage = "请输入反馈意见！";
    static constexpr const char* kEmptyContactMessage = "请输入联系方式！";
    // What the opener's callback is given after an accepted send.
    static constexpr const char* kSuccessResult = "0";

    using SuccessfulBlock = std::function<void(const std::string&)>;

    ZPWFeedBackViewController() = default;
    ~ZPWFeedBackViewController() override;

    // Set by the creator before the view loads.
    const std::shared_ptr<ZPWFeedBackViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWFeedBackViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    // Called once, with "0", after an accepted send; then forgotten.
    const SuccessfulBlock& successfulBlock() const { return successfulBlock_; }
    void setSuccessfulBlock(SuccessfulBlock block) { successfulBlock_ = std::move(block); }

    const std::shared_ptr<platform::ui::TextView>& textView() const { return textView_; }
    void setTextView(std::shared_ptr<platform::ui::TextView> view) { textView_ = std::move(view); }
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    void setTipLabel(std::shared_ptr<platform::ui::Label> label) { tipLabel_ = std::move(label); }
    const std::shared_ptr<platform::ui::TextField>& phoneField() const { return phoneField_; }
    void setPhoneField(std::shared_ptr<platform::ui::TextField> field) { phoneField_ = std::move(field); }
    // The chosen role, 1 to 4, sent as "type".
    std::int64_t chooseType() const { return chooseType_; }
    void setChooseType(std::int64_t type) { chooseType_ = type; }

    // initData, createUI, then the subscriptions to the view model.
    void viewDidLoad() override;
    // The first role.
    void initData();
    // The bar with "发送", the text view and its placeholder, the contact field and the role buttons.
    void createUI();

    // "发送" on the bar.
    void rightButtonClick() override;
    // The send: alerts for a missing text or contact, else the overlay and the request.
    void subButton(platform::ui::Control* sender);

    // A role became checked: its tag is the role (0, before the first button is tagged, means the first role).
    void didSelectedRadioButton(platform::ui::RadioButton& radioButton, const std::string& groupId) override;
    // The placeholder shows while the text is empty.
    void textViewDidChange(platform::ui::TextView& textView) override;

private:
    std::shared_ptr<ZPWFeedBackViewController> sharedSelf();
    void sendAnswerArrived();
    void sendFailed(const std::optional<platform::Error>& failure);
    static void showInputAlert(const std::string& message);

    std::shared_ptr<ZPWFeedBackViewModel> viewModel_;
    SuccessfulBlock successfulBlock_;
    std::shared_ptr<platform::ui::TextView> textView_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::TextField> phoneField_;
    std::int64_t chooseType_ = 1;
};
