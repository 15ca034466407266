/*
 * Runs the registration screen. viewDidLoad builds the logo panel, the three fields with their
 * rules and icons, the SMS-code button, then the agreement check box, the agreement link and the
 * register button, and last subscribes to the view model. Field state and the SMS steps live in
 * form_, which checks input, asks for codes and shows their tips. The view model reports every
 * outcome through one content callback with a text tag, so contentArrived sorts code-sent,
 * SMS-failure and registration results apart. A successful registration shows a tip and then,
 * after a delay, pushes the login screen.
 */
#include "account/ZPWRegisterViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "account/ZPWSmsCodeExchange.h"
#include "account/ZPWStartLoginViewController.h"
#include "account/ZPWStartLoginViewModel.h"
#include "account/ZPWUserAgreementViewController.h"
#include "common/BaseModel.h"
#include "common/WeakCall.h"
#include "common/ZPWCheckBoxButton.h"
#include "common/ServerMessage.h"
#include "common/ZPWLoading.h"
#include "platform/foundation/RunLoop.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

using ZPWAccountViews::scaled;

constexpr double kInset = 35;
constexpr double kRule = 0.5;
const char* const kRed = "#ee5f50";
const char* const kRuleColor = "#cecece";
const char* const kGreyText = "#666666";

}  // namespace

ZPWRegisterViewController::~ZPWRegisterViewController() = default;

std::shared_ptr<ZPWRegisterViewController> ZPWRegisterViewController::sharedSelf() {
    // The controller must already be owned by a shared_ptr here; every builder below hands it out
    // through this call.
    return std::static_pointer_cast<ZPWRegisterViewController>(shared_from_this());
}

void ZPWRegisterViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    createLogoAndBackView();
    createRegisterField();
    createCountDownButton();
    createCheckBoxAndButton();

    // Without a view model the screen is still built, but nothing is observed and startRegister
    // does nothing.
    if (!viewModel_) return;
    // Both callbacks receive the controller as self instead of capturing it.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value& value) { self.contentArrived(value); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.requestFailed(failure); });
}

void ZPWRegisterViewController::viewWillDisappear(bool animated) { ZPWBaseViewController::viewWillDisappear(animated); }

// --- Building the view ----------------------------------------------------------------------------------------

void ZPWRegisterViewController::createLogoAndBackView() {
    // The panel's top sits at the bar's bottom, and its scaled(120) height holds three rows of
    // scaled(40).
    textBackView_ = ZPWAccountViews::addLogoAndPanel(view(), navigationBarBottom(), false, scaled(120));
}

void ZPWRegisterViewController::createRegisterField() {
    const auto& panel = textBackView_;
    // Without the panel no fields are made, and the later builders and actions skip the null
    // fields.
    if (!panel) return;
    const Color ruleColor = CommUtls::colorWithHexString(kRuleColor);
    // Each rule is a half-point view in the rule colour, added to the panel with the given
    // placement.
    auto makeRule = [&](const std::function<void(ConstraintMaker&)>& place) {
        auto rule = std::make_shared<View>();
        rule->setBackgroundColor(ruleColor);
        panel->addSubview(rule);
        rule->makeConstraints(place);
        return rule;
    };
    // Full-width rules sit at the panel's top and bottom; the two inset rules split it into three
    // rows of scaled(40).
    makeRule([&](ConstraintMaker& make) {
        make.height().equalTo(kRule);
        make.top().equalTo(ViewAttribute::top(panel));
        make.left().equalTo(ViewAttribute::left(panel));
        make.right().equalTo(ViewAttribute::right(panel));
    });
    auto first = makeRule([&](ConstraintMaker& make) {
        make.height().equalTo(kRule);
        make.left().equalTo(ViewAttribute::left(panel)).offset(kInset);
        make.right().equalTo(ViewAttribute::right(panel)).offset(-kInset);
        make.top().equalTo(ViewAttribute::top(panel)).offset(scaled(40));
    });
    makeRule([&](ConstraintMaker& make) {
        make.height().equalTo(kRule);
        make.left().equalTo(ViewAttribute::left(panel)).offset(kInset);
        make.right().equalTo(ViewAttribute::right(panel)).offset(-kInset);
        make.top().equalTo(ViewAttribute::bottom(first)).offset(scaled(40));
    });
    makeRule([&](ConstraintMaker& make) {
        make.height().equalTo(kRule);
        // The top is at the bottom minus 0.5, so the half-point rule sits just inside the panel's
        // bottom edge.
        make.top().equalTo(ViewAttribute::bottom(panel)).offset(-kRule);
        make.left().equalTo(ViewAttribute::left(panel));
        make.right().equalTo(ViewAttribute::right(panel));
    });

    auto makeIcon = [&](const char* name, double width, double height,
                        const std::function<void(ConstraintMaker&)>& top) {
        auto icon = std::make_shared<ImageView>();
        icon->setImage(Image::named(name));
        panel->addSubview(icon);
        icon->makeConstraints([&](ConstraintMaker& make) {
            make.width().equalTo(width);
            make.height().equalTo(height);
            make.left().equalTo(ViewAttribute::left(panel)).offset(kInset);
            top(make);
        });
        return icon;
    };
    // A field beside its icon, 2/568 of the height below the icon's middle.
    auto placeField = [&](const std::shared_ptr<TextField>& field, const std::shared_ptr<View>& icon,
                          const std::function<void(ConstraintMaker&)>& sides) {
        panel->addSubview(field);
        field->makeConstraints([&](ConstraintMaker& make) {
            make.height().equalTo(scaled(40));
            make.centerY().equalTo(ViewAttribute::centerY(icon)).offset(scaled(2));
            sides(make);
        });
    };

    // The icon is scaled(17.5) tall and starts scaled(12.25) down, so its middle is at scaled 21;
    // the field's middle is then at scaled 23.
    auto phoneIcon = makeIcon("icon_phone", 10, scaled(17.5), [&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel)).offset(scaled(12.25));
    });
    form_.phone = createBaceTextField("请输入您的手机号");
    form_.phone->setKeyboardType(KeyboardType::NumberPad);
    form_.phone->setAccessibilityIdentifier("register.phone");
    placeField(form_.phone, phoneIcon, [&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::right(phoneIcon)).offset(15);
        // The 95 points on the right leave room for the 60-wide code button, which ends 35 points
        // in.
        make.right().equalTo(ViewAttribute::right(panel)).offset(-95);
    });
    // The code and password fields share the phone field's sides.
    const auto sameSides = [this](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(form_.phone));
        make.right().equalTo(ViewAttribute::right(form_.phone));
    };

    auto keyIcon = makeIcon("icon_key", 9, scaled(17.5), [&](ConstraintMaker& make) {
        // Each later icon is placed from the bottom of the field above it, not from the rules.
        make.top().equalTo(ViewAttribute::bottom(form_.phone)).offset(scaled(11.25));
    });
    form_.code = createBaceTextField("请输入验证码");
    form_.code->setKeyboardType(KeyboardType::NumberPad);
    form_.code->setAccessibilityIdentifier("register.code");
    placeField(form_.code, keyIcon, sameSides);

    auto lockIcon = makeIcon("login_icon_02", 14, scaled(18), [&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(form_.code)).offset(scaled(10));
    });
    form_.password = createBaceTextField("请输入您的密码");
    form_.password->setSecureTextEntry(true);
    form_.password->setAccessibilityIdentifier("register.password");
    placeField(form_.password, lockIcon, sameSides);
}

void ZPWRegisterViewController::createCountDownButton() {
    const auto& panel = textBackView_;
    // The code button is centred on the phone field, so it needs that field to exist.
    if (!panel || !form_.phone) return;
    // The shared SMS-code helper builds the button, and a tap calls askForSmsCode.
    form_.codeButton = ZPWSmsCodeExchange::makeCodeButton("register.smsCode");
    form_.codeButton->addToucheHandler(weakCall(sharedSelf(), &ZPWRegisterViewController::askForSmsCode));
    panel->addSubview(form_.codeButton);
    form_.codeButton->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(60);
        make.height().equalTo(25);
        make.centerY().equalTo(ViewAttribute::centerY(form_.phone));
        make.right().equalTo(ViewAttribute::right(panel)).offset(-kInset);
    });
}

void ZPWRegisterViewController::createCheckBoxAndButton() {
    auto root = view();
    const auto& panel = textBackView_;
    if (!panel) return;

    // Checked before the register button exists: the button is then made enabled and red to match.
    auto checkBox = ZPWAccountViews::addCheckBox(
        root, panel, std::static_pointer_cast<ZPWCheckBoxButtonDelegate>(sharedSelf()), "我已阅读并同意用户协议", 160);
    checkBox->setAccessibilityIdentifier("register.agree");
    checkBox_ = checkBox;

    auto link = createBaceButton("用户协议");
    link->setBackgroundColor(Color::clear());
    link->setTitleColor(CommUtls::colorWithHexString(kGreyText), ControlStateNormal);
    link->titleLabel()->setFont(Font::systemFont(scaled(11)));
    link->setAccessibilityIdentifier("register.agreement");
    link->addTarget(
        sharedSelf(), "userAgreement:",
        weakCall(sharedSelf(), &ZPWRegisterViewController::userAgreement),
        ControlEventTouchUpInside);
    root->addSubview(link);
    link->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(60);
        make.height().equalTo(scaled(10));
        make.centerY().equalTo(ViewAttribute::centerY(checkBox));
        make.right().equalTo(ViewAttribute::right(root)).offset(-15);
    });

    registerButton_ = createBaceButton("立即注册");
    registerButton_->setBackgroundColor(CommUtls::colorWithHexString(kRed));
    registerButton_->setTitleColor(Color::white(), ControlStateNormal);
    registerButton_->setAccessibilityIdentifier("register.submit");
    registerButton_->addTarget(
        sharedSelf(), "startRegister:",
        weakCall(sharedSelf(), &ZPWRegisterViewController::startRegister),
        ControlEventTouchUpInside);
    root->addSubview(registerButton_);
    registerButton_->makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(scaled(30));
        make.left().equalTo(ViewAttribute::left(root)).offset(kInset);
        make.right().equalTo(ViewAttribute::right(root)).offset(-kInset);
        make.top().equalTo(ViewAttribute::bottom(checkBox)).offset(scaled(20));
    });
}

// Gives a white button from the shared account views, restyled by each caller.
std::shared_ptr<Button> ZPWRegisterViewController::createBaceButton(const std::string& title) {
    return ZPWAccountViews::makeWhiteButton(title);
}

std::shared_ptr<TextField> ZPWRegisterViewController::createBaceTextField(const std::string& placeholder) {
    // This controller is each field's delegate, so textField below sees every edit.
    return ZPWSmsCodeExchange::makeFormField(placeholder, std::static_pointer_cast<TextFieldDelegate>(sharedSelf()));
}

// --- Actions --------------------------------------------------------------------------------------------------

void ZPWRegisterViewController::askForSmsCode() {
    // The form reads and checks its own input, then calls the view model's requestMobileCode.
    form_.askForCode(weakCall(viewModel_, &ZPWRegisterViewModel::requestMobileCode));
}

void ZPWRegisterViewController::startRegister(Control& /*sender*/) {
    // checked() gives nothing when the form's input fails its checks; then no overlay is shown and
    // no request is sent.
    const auto form = form_.checked();
    if (!form || !viewModel_) return;
    // The overlay is hidden in contentArrived once the registration's content arrives.
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    Value::Dictionary params;
    // The phone number is sent as both the user name and the mobile.
    params["uname"] = Value(form->phone);
    params["mobile"] = Value(form->phone);
    params["passwd"] = Value(form->password);
    params["code"] = Value(form->code);
    viewModel_->requestRegistered(Value(std::move(params)));
}

void ZPWRegisterViewController::contentArrived(const Value& tag) {
    const std::string* text = tag.text();
    // SMS outcomes show their tip; the overlay of a registration under way is not theirs to end.
    if (text && *text == ZPWRegisterViewModel::kRegisterCodeTag) {
        form_.showCodeSent(viewModel_->phoneCode(), view());
        return;
    }
    if (text && *text == ZPWRegisterViewModel::kSmsFailedTag) {
        form_.showSmsFailed(viewModel_->smsFailureMessage(), view());
        return;
    }
    // Any other tag is taken as the registration's answer. A null model ends the overlay without a
    // tip.
    const auto& model = viewModel_->registeredModel();
    ZPWLoading::hideHUDAnimated(true, view());
    if (!model) return;
    ZPWLoading::ZPWToolTipInWindow(std::string(kSucceeded), view());
    auto self = sharedSelf();
    // The delayed step holds the controller strongly until it runs, kLoginDelay later.
    platform::RunLoop::main().after(kLoginDelay, [self] { self->registerSuccessLogin(); });
}

void ZPWRegisterViewController::requestFailed(const std::optional<platform::Error>& failure) {
    ServerMessage::showRequestFailed(failure, view());
}

void ZPWRegisterViewController::registerSuccessLogin() {
    auto navigation = navigationController();
    // If the screen is no longer in a navigation stack by then, nothing is pushed.
    if (!navigation) return;
    auto screen = std::make_shared<ZPWStartLoginViewController>();
    // The login screen's model is made with type 0.
    screen->setViewModel(ZPWStartLoginViewModel::initWithType(0));
    navigation->pushViewController(screen, true);
}

void ZPWRegisterViewController::userAgreement(Control& /*sender*/) {
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<ZPWUserAgreementViewController>(), true);
}

void ZPWRegisterViewController::didSelectedCheckBox(ZPWCheckBoxButton& /*checkBox*/, bool checked) {
    // The flag and the button follow the box: an unchecked box disables the button and turns it
    // grey.
    isEbleRegister_ = checked;
    if (!registerButton_) return;
    registerButton_->setEnabled(checked);
    registerButton_->setBackgroundColor(checked ? CommUtls::colorWithHexString(kRed) : Color::gray());
}

bool ZPWRegisterViewController::textField(TextField& field, TextRange range, const std::string& replacement) {
    // The form decides whether the edit fits its field; returning false rejects the edit.
    return form_.editFits(field, range, replacement);
}

void ZPWRegisterViewController::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
    // A touch outside the fields ends editing in all three; fields that were never built are
    // skipped.
    for (const auto& field : {form_.code, form_.phone, form_.password})
        if (field) field->resignFirstResponder();
}
