/*
 * Builds the feedback form, checks that the text and the contact are present, and sends them
 * through the view model with the stored token and the chosen role. viewDidLoad runs initData,
 * then createUI, then the subscription, so chooseType_ is 1 before any radio notice can change it.
 * The controller is its own text-view and radio-button delegate: text changes toggle the
 * placeholder label, and checked buttons set chooseType_. A send raises the loading overlay.
 * sendAnswerArrived hides it and, when a model is stored, pops the screen and calls
 * successfulBlock; sendFailed hands the failure to ServerMessage.
 */
#include "account/ZPWFeedBackViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

#include <utility>

using namespace platform::ui;
using platform::Value;

namespace {

constexpr const char* kTextHex = "323232";
constexpr const char* kBorderHex = "e0e0e0";

// The roles in their order from left to right: the title and the value sent as "type" (the button's tag).
struct Role {
    const char* title;
    std::int64_t tag;
};
constexpr Role kRoles[] = {{"老板", 1}, {"前台", 2}, {"财务", 3}, {"其他", 4}};

}  // namespace

ZPWFeedBackViewController::~ZPWFeedBackViewController() = default;

// Casts the base's shared_from_this back to this class for the subscription and for both delegate
// roles.
std::shared_ptr<ZPWFeedBackViewController> ZPWFeedBackViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWFeedBackViewController>(shared_from_this());
}

void ZPWFeedBackViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    initData();
    createUI();

    // Without a view model the form still builds, but no answer is ever heard.
    if (!viewModel_) return;
    // The handlers get this controller as self. The content value is ignored because
    // sendAnswerArrived reads the answer from viewModel_->model().
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.sendAnswerArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.sendFailed(failure); });
}

// Matches the first entry of kRoles, the button createUI checks.
void ZPWFeedBackViewController::initData() { chooseType_ = 1; }

void ZPWFeedBackViewController::createUI() {
    auto root = view();
    configNavgationBar(kTitle);
    const auto bar = navigationBarView();
    // The send title and font are set only when the base provides a bar.
    if (bar) {
        bar->rightButton()->setTitle(std::string(kSendTitle), ControlStateNormal);
        bar->rightButton()->titleLabel()->setFont(Font::systemFont(14));
    }
    // Each view placed directly under the bar uses this, so its top follows navigationBarBottom
    // plus the given gap.
    auto belowBar = [&](ConstraintMaker& make, double offset) {
        make.top().equalTo(navigationBarBottom()).offset(offset);
    };
    const Color textColor = CommUtls::colorWithHexString(kTextHex);
    const Color borderColor = CommUtls::colorWithHexString(kBorderHex);

    textView_ = std::make_shared<TextView>();
    textView_->setBackgroundColor(Color::white());
    textView_->setCornerRadius(4);
    textView_->setBorderColor(borderColor);
    textView_->setBorderWidth(0.5);
    textView_->setDelegate(std::static_pointer_cast<TextViewDelegate>(sharedSelf()));
    root->addSubview(textView_);
    textView_->makeConstraints([&](ConstraintMaker& make) {
        belowBar(make, 10);
        make.left().equalTo(ViewAttribute::left(root)).offset(10);
        make.right().equalTo(ViewAttribute::right(root)).offset(-10);
        make.height().equalTo(100);
    });

    // Over the text view; a label takes no touches, so a tap on it reaches the text view.
    tipLabel_ = std::make_shared<Label>();
    tipLabel_->setText(std::string(kPlaceholder));
    tipLabel_->setFont(Font::systemFont(12));
    tipLabel_->setTextColor(CommUtls::colorWithHexString("999999"));
    // Zero lines lets the long placeholder wrap within the 48-point height.
    tipLabel_->setNumberOfLines(0);
    root->addSubview(tipLabel_);
    tipLabel_->makeConstraints([&](ConstraintMaker& make) {
        belowBar(make, 15);
        make.left().equalTo(ViewAttribute::left(root)).offset(20);
        make.right().equalTo(ViewAttribute::right(root)).offset(-20);
        make.height().equalTo(48);
    });

    auto contact = std::make_shared<Label>();
    contact->setText(std::string(kContactTitle));
    contact->setFont(Font::systemFont(12));
    contact->setTextColor(textColor);
    root->addSubview(contact);
    contact->makeConstraints([&](ConstraintMaker& make) {
        // Chained under the text view, so moving the text view also moves the contact label, the
        // field and the role buttons.
        make.top().equalTo(ViewAttribute::bottom(textView_)).offset(10);
        make.left().equalTo(ViewAttribute::left(root)).offset(10);
        make.width().equalTo(48);
        make.height().equalTo(12);
    });

    phoneField_ = std::make_shared<TextField>();
    phoneField_->setPlaceholder(kContactPlaceholder);
    phoneField_->setBorderStyle(TextBorderStyle::RoundedRect);
    phoneField_->setBackgroundColor(Color::white());
    phoneField_->setCornerRadius(2);
    phoneField_->setBorderColor(borderColor);
    phoneField_->setBorderWidth(0.5);
    phoneField_->setFont(Font::systemFont(12));
    root->addSubview(phoneField_);
    phoneField_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(contact)).offset(10);
        make.left().equalTo(ViewAttribute::left(root)).offset(10);
        make.right().equalTo(ViewAttribute::right(root)).offset(-10);
        make.height().equalTo(35);
    });

    // Four equal columns across the screen less 10-point margins on both sides, one per kRoles
    // entry: on a 375-point-wide screen, (375 - 20) / 4 = 88.75 each.
    const double width = (Screen::main().bounds().width() - 20) / 4;
    // Every button shares this delegate and kRoleGroup, so checking one reports through
    // didSelectedRadioButton.
    const auto delegate = std::static_pointer_cast<RadioButtonDelegate>(sharedSelf());
    std::shared_ptr<RadioButton> previous;
    for (const Role& role : kRoles) {
        auto button = RadioButton::initWithDelegate(delegate, kRoleGroup);
        button->setImage(Image::named("icon_450"), ControlStateNormal);
        button->setImage(Image::named("icon_49"), ControlStateSelected);
        button->setTitle(std::string(role.title), ControlStateNormal);
        button->setTitleColor(textColor, ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(12));
        // The first role is checked before it is tagged: its notice carries tag 0, which stands for the first role.
        if (!previous) button->setChecked(true);
        button->setTag(role.tag);
        root->addSubview(button);
        // Each button's left edge is pinned to the right of the one before it; the first is pinned
        // 10 points from the root's left.
        button->makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(ViewAttribute::bottom(phoneField_)).offset(10);
            if (previous)
                make.left().equalTo(ViewAttribute::right(previous));
            else
                make.left().equalTo(ViewAttribute::left(root)).offset(10);
            make.width().equalTo(width);
            make.height().equalTo(30);
        });
        previous = button;
    }
}

// --- Actions --------------------------------------------------------------------------------------------------

void ZPWFeedBackViewController::rightButtonClick() { subButton(nullptr); }

// The alert only informs; the form keeps what was typed.
void ZPWFeedBackViewController::showInputAlert(const std::string& message) {
    AlertView::showWithTitle(std::string(kAlertTitle), message, std::string(kAlertButton), {});
}

void ZPWFeedBackViewController::subButton(Control* /*sender*/) {
    // Without the views, nothing is checked or sent.
    if (!textView_ || !phoneField_) return;
    // Only presence is checked; the texts are sent as typed.
    if (textView_->text().empty()) return showInputAlert(kEmptyContentMessage);
    // The text is checked first, so with both empty only the feedback alert shows.
    if (phoneField_->text().empty()) return showInputAlert(kEmptyContactMessage);
    // Checked after the alerts, so input alerts still show, but without a view model nothing is
    // sent and no overlay appears.
    if (!viewModel_) return;

    // The overlay goes up before the request; sendAnswerArrived hides it.
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    Value::Dictionary params;
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["content"] = Value(textView_->text());
    params["tel"] = Value(phoneField_->text());
    // The role value set by initData or didSelectedRadioButton.
    params["type"] = Value(chooseType_);
    viewModel_->requestFeedBackData(Value(std::move(params)));
}

void ZPWFeedBackViewController::didSelectedRadioButton(RadioButton& radioButton, const std::string& /*groupId*/) {
    // For example, checking 财务 stores 3. A tag of 0, from the first button's notice raised before
    // setTag, maps to 1.
    chooseType_ = radioButton.tag() == 0 ? 1 : radioButton.tag();
}

void ZPWFeedBackViewController::textViewDidChange(TextView& textView) {
    // Hidden once any character is typed and shown again when the text is cleared; the label's
    // text never changes.
    if (tipLabel_) tipLabel_->setHidden(!textView.text().empty());
}

void ZPWFeedBackViewController::sendAnswerArrived() {
    // Hidden before the model check, so the overlay goes away even when no model is stored.
    ZPWLoading::hideHUDAnimated(true, view());
    const auto model = viewModel_ ? viewModel_->model() : nullptr;
    // Without a stored model, the screen stays open and the callback is not called.
    if (!model) return;
    // Held until the callback has run: the pop lets go of this screen.
    const auto self = sharedSelf();
    // Popped only when the screen is in a navigation stack; the callback runs either way.
    if (auto navigation = navigationController()) navigation->popViewController(true);
    // Forgotten before the call, so it runs once even if the callback sends again.
    if (auto block = std::exchange(successfulBlock_, nullptr)) block(kSuccessResult);
}

void ZPWFeedBackViewController::sendFailed(const std::optional<platform::Error>& failure) {
    // Nothing is cleared or closed here, so the user can send again with the same entries.
    ServerMessage::showRequestFailed(failure, view());
}
