/*
 * Builds the password-reset form and links its taps to the view model's signals. viewDidLoad lays
 * out the screen first, then subscribes: values go to contentArrived as tags naming which request
 * finished, and failures go to requestFailed. The SMS-code steps, field limits and code tips live
 * in the shared form_. Submit reads the checked form, shows a loading overlay and asks the view
 * model for the reset. A reset answer hides the overlay and, when the view model holds a reset
 * model, shows a tip and pops the screen after kPopDelay.
 */
#include "account/ZPWForgotPassWordViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "account/ZPWSmsCodeExchange.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "platform/foundation/RunLoop.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

using ZPWAccountViews::scaled;

// Inset in points of the icons, rules and right-edge controls from the root's sides.
constexpr double kSide = 20;
// Fill colour of the confirm button.
const char* const kRed = "#ee5f50";

}  // namespace

ZPWForgotPassWordViewController::~ZPWForgotPassWordViewController() = default;

// Casts shared_from_this, so the controller must already be held by a shared_ptr; viewDidLoad,
// createUI and the button targets all call this.
std::shared_ptr<ZPWForgotPassWordViewController> ZPWForgotPassWordViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWForgotPassWordViewController>(shared_from_this());
}

void ZPWForgotPassWordViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    createUI();
    // Without a view model the layout still appears, but no signals are observed, and
    // clickSubButton returns early.
    if (!viewModel_) return;
    // Values from the view model arrive in contentArrived; failures, with or without an error,
    // arrive in requestFailed.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value& value) { self.contentArrived(value); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.requestFailed(failure); });
}

// Order matters because each constraint refers to a view already added: logo, then the panel under
// it, then confirm under the panel, then the panel's rows from top to bottom.
void ZPWForgotPassWordViewController::createUI() {
    auto root = view();
    root->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    configNavgationBar(kTitle);
    const double W = Screen::main().bounds().width();

    auto logo = std::make_shared<ImageView>();
    logo->setImage(Image::named("Loading_photo"));
    logo->setContentMode(ContentMode::Center);
    root->addSubview(logo);
    // The logo is as wide as the screen, pinned to the root's right edge and placed 50 points
    // below the navigation bar.
    logo->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(W);
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(scaled(75));
        make.top().equalTo(navigationBarBottom()).offset(50);
    });

    auto panel = std::make_shared<View>();
    panel->setBackgroundColor(Color::white());
    root->addSubview(panel);
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(scaled(132));
        // The panel spans the root's full width and sits scaled(45) under the logo; it is sized to
        // hold the three rows built below.
        make.top().equalTo(ViewAttribute::bottom(logo)).offset(scaled(45));
    });

    auto confirm = Button::buttonWithType(ButtonType::Custom);
    confirm->setTitle(std::string("确定"), ControlStateNormal);
    confirm->setBackgroundColor(CommUtls::colorWithHexString(kRed));
    confirm->setCornerRadius(4);
    confirm->titleLabel()->setFont(Font::systemFont(12));
    confirm->setAccessibilityIdentifier("reset.submit");
    // Taps on the button are handled by clickSubButton.
    confirm->addTarget(
        sharedSelf(), "clickSubButton:",
        weakCall(sharedSelf(), &ZPWForgotPassWordViewController::clickSubButton),
        ControlEventTouchUpInside);
    root->addSubview(confirm);
    confirm->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(root)).offset(35);
        make.right().equalTo(ViewAttribute::right(root)).offset(-35);
        make.height().equalTo(scaled(30));
        make.top().equalTo(ViewAttribute::bottom(panel)).offset(scaled(20));
    });

    // An icon 44 wide at the panel's left, its top at `above`'s bottom (or the panel's top).
    auto makeIcon = [&](const char* name, const std::shared_ptr<View>& above) {
        auto icon = std::make_shared<ImageView>();
        icon->setImage(Image::named(name));
        icon->setContentMode(ContentMode::Center);
        panel->addSubview(icon);
        icon->makeConstraints([&](ConstraintMaker& make) {
            make.width().equalTo(44);
            make.height().equalTo(scaled(44));
            // The left edge is measured from the root, not the panel; the two match because the
            // panel spans the root's full width.
            make.left().equalTo(ViewAttribute::left(root)).offset(kSide);
            // With no `above`, the icon starts at the panel's top; otherwise it starts right under
            // the given rule.
            make.top().equalTo(above ? ViewAttribute::bottom(above) : ViewAttribute::top(panel));
        });
        return icon;
    };
    // A grey 0.5-point separator, inset kSide on both sides, hung from the bottom of `above`.
    auto makeRule = [&](const std::shared_ptr<View>& above) {
        auto rule = std::make_shared<View>();
        rule->setBackgroundColor(CommUtls::colorWithHexString("cecece"));
        panel->addSubview(rule);
        rule->makeConstraints([&](ConstraintMaker& make) {
            make.height().equalTo(0.5);
            make.left().equalTo(ViewAttribute::left(root)).offset(kSide);
            make.right().equalTo(ViewAttribute::right(root)).offset(-kSide);
            make.top().equalTo(ViewAttribute::bottom(above));
        });
        return rule;
    };
    // A field right of the phone icon, 2/568 of the height below its own icon's middle; 150 wide unless it
    // reaches to the right edge.
    std::shared_ptr<View> phoneIcon;
    auto placeField = [&](const std::shared_ptr<TextField>& field, const std::shared_ptr<View>& icon, bool toEdge) {
        panel->addSubview(field);
        field->makeConstraints([&](ConstraintMaker& make) {
            // Only the password row passes true. The phone and code fields stay 150 wide, which
            // leaves the right of the phone row to the count-down button.
            if (toEdge)
                make.right().equalTo(ViewAttribute::right(root)).offset(-kSide);
            else
                make.width().equalTo(150);
            make.height().equalTo(scaled(41.5));
            make.left().equalTo(ViewAttribute::right(phoneIcon));
            // The field's centre sits scaled(2) below its own icon's centre, matching the code
            // button's offset.
            make.centerY().equalTo(ViewAttribute::centerY(icon)).offset(scaled(2));
        });
    };

    phoneIcon = makeIcon("login_icon_01", nullptr);
    form_.phone = createBaceTextField("请输入您的手机号");
    form_.phone->setAccessibilityIdentifier("reset.phone");
    placeField(form_.phone, phoneIcon, false);
    // The rule hangs from the field's bottom, not the icon's, so the next row starts below the
    // offset field.
    auto firstRule = makeRule(form_.phone);

    // The count-down button shares the phone row, sharing the phone field's centreY offset; a
    // touch runs askForSmsCode.
    form_.codeButton = ZPWSmsCodeExchange::makeCodeButton("reset.smsCode");
    form_.codeButton->addToucheHandler(weakCall(sharedSelf(), &ZPWForgotPassWordViewController::askForSmsCode));
    panel->addSubview(form_.codeButton);
    form_.codeButton->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(60);
        make.height().equalTo(30);
        make.right().equalTo(ViewAttribute::right(root)).offset(-kSide);
        make.centerY().equalTo(ViewAttribute::centerY(phoneIcon)).offset(scaled(2));
    });

    // The rows chain: key icon under the first rule, code field, second rule under the code field,
    // then the lock icon under that rule.
    auto keyIcon = makeIcon("icon_key", firstRule);
    form_.code = createBaceTextField("请输入短信验证码");
    form_.code->setAccessibilityIdentifier("reset.code");
    placeField(form_.code, keyIcon, false);
    auto secondRule = makeRule(form_.code);

    auto lockIcon = makeIcon("login_icon_02", secondRule);
    form_.password = createBaceTextField("请输入您的新密码");
    form_.password->setSecureTextEntry(true);
    form_.password->setAccessibilityIdentifier("reset.password");
    placeField(form_.password, lockIcon, true);
}

// Fields come from the shared form helper with this controller as delegate, so edits are checked
// in textField below.
std::shared_ptr<TextField> ZPWForgotPassWordViewController::createBaceTextField(const std::string& placeholder) {
    return ZPWSmsCodeExchange::makeFormField(placeholder, std::static_pointer_cast<TextFieldDelegate>(sharedSelf()));
}

void ZPWForgotPassWordViewController::askForSmsCode() {
    // Hands form_ a call bound through weakCall to viewModel_'s requestMobileCode.
    form_.askForCode(weakCall(viewModel_, &ZPWForgotPasswordViewModel::requestMobileCode));
}

void ZPWForgotPassWordViewController::clickSubButton(Control& /*sender*/) {
    // When checked() yields nothing, no overlay is shown and no request is sent, so no overlay
    // waits for an answer that never comes.
    const auto form = form_.checked();
    if (!form || !viewModel_) return;
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    // Keys are the {mobile, code, password} that requestResetPassWord expects.
    Value::Dictionary params;
    params["mobile"] = Value(form->phone);
    params["code"] = Value(form->code);
    params["password"] = Value(form->password);
    viewModel_->requestResetPassWord(Value(std::move(params)));
}

// The tag says which request answered: kResetTag for the reset, kSmsFailedTag for a failed code
// request, and any other value, null or non-text, for a code sent.
void ZPWForgotPassWordViewController::contentArrived(const Value& tag) {
    const std::string* text = tag.text();
    if (text && *text == ZPWForgotPasswordViewModel::kResetTag) {
        ZPWLoading::hideHUDAnimated(true, view());
        // viewModel_ is set here, since signals only arrive after viewDidLoad observed it.
        const auto& model = viewModel_->resetModel();
        // Without a reset model the overlay is gone but no tip shows and the screen stays.
        if (!model) return;
        ZPWLoading::ZPWToolTipInWindow(std::string(kSucceeded), view());
        auto self = sharedSelf();
        // The block holds self strongly, so the controller lives until the pop runs kPopDelay
        // seconds later.
        platform::RunLoop::main().after(kPopDelay, [self] { self->popViewController(); });
        return;
    }
    // SMS outcomes show their tip; the overlay of a reset under way stays until the reset's own answer.
    if (text && *text == ZPWForgotPasswordViewModel::kSmsFailedTag) {
        form_.showSmsFailed(viewModel_->smsFailureMessage(), view());
        return;
    }
    form_.showCodeSent(viewModel_->phoneCode(), view());
}

void ZPWForgotPassWordViewController::requestFailed(const std::optional<platform::Error>& failure) {
    // A missing error stands for an answer that could not be used; both cases are shown by
    // ServerMessage.
    ServerMessage::showRequestFailed(failure, view());
}

void ZPWForgotPassWordViewController::popViewController() {
    // Outside a navigation controller this does nothing.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

bool ZPWForgotPassWordViewController::textField(TextField& field, TextRange range, const std::string& replacement) {
    // The per-field length limits are kept in form_, which decides whether the edit is allowed.
    return form_.editFits(field, range, replacement);
}

// A touch outside the fields closes the keyboard; fields not yet built are skipped.
void ZPWForgotPassWordViewController::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
    for (const auto& field : {form_.phone, form_.code, form_.password})
        if (field) field->resignFirstResponder();
}
