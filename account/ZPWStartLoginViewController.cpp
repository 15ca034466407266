/*
 * Builds the login screen and runs a login through the view model. viewDidLoad lays out the logo
 * panel, the two field rows with their rules, the check box and the button, then subscribes to the
 * view model. startLogin rejects an empty account or password, shows the overlay and passes the
 * fields and the remember flag on. A content signal reaches loginAnswerArrived, which hides the
 * overlay, shows a tip and, after two chained delays, lets createTabbar replace the window's root
 * with a tab bar from the registered factory. Without a factory set, a successful login leaves
 * this screen in place.
 */
#include "account/ZPWStartLoginViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

// The registered maker of the main tab bar (see setTabBarFactory).
struct TabBarFactorySlot {
    // Empty until setTabBarFactory runs; createTabbar tests it and does nothing while it is empty.
    ZPWStartLoginViewController::TabBarFactory factory;
};
// The factory lives in the slot that the current platform environment keeps for TabBarFactorySlot,
// so setting it and reading it must happen in the same environment.
ZPWStartLoginViewController::TabBarFactory& factoryStorage() {
    return platform::Environment::current().get<TabBarFactorySlot>().factory;
}

using ZPWAccountViews::scaled;

constexpr double kSideInset = 35;
constexpr double kFieldGap = 10;
// Thickness of each of the three separator rules; the bottom rule is raised by this much so that
// it sits inside the panel.
constexpr double kRuleHeight = 0.5;

}  // namespace

void ZPWStartLoginViewController::setTabBarFactory(TabBarFactory factory) { factoryStorage() = std::move(factory); }

const ZPWStartLoginViewController::TabBarFactory& ZPWStartLoginViewController::tabBarFactory() {
    return factoryStorage();
}

ZPWStartLoginViewController::~ZPWStartLoginViewController() = default;

// Requires this controller to be owned by a std::shared_ptr, because shared_from_this throws
// std::bad_weak_ptr otherwise; viewDidLoad and createCheckBox both call this.
std::shared_ptr<ZPWStartLoginViewController> ZPWStartLoginViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWStartLoginViewController>(shared_from_this());
}

void ZPWStartLoginViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    // Style 0 is applied only when the base controller has created a bar view.
    if (const auto& bar = navigationBarView()) bar->setNavagationBarStyle(0);

    // The order matters: createTextField and createCheckBox both return early unless
    // createLogoAndBackView has stored the panel, and the button is placed relative to the check
    // box.
    createLogoAndBackView();
    createTextField();
    createCheckBox();

    // Set after the check box exists, so the flag starts true whatever the check box reported
    // while it was being built.
    isSaveInfo_ = true;

    // With no view model nothing is observed, and startLogin stops after its empty-input checks,
    // so a filled form does nothing.
    if (!viewModel_) return;
    // The content value is ignored; loginAnswerArrived reads the answer back from the view model
    // instead.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.loginAnswerArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.loginFailed(failure); });
}

void ZPWStartLoginViewController::didReceiveMemoryWarning() { ZPWBaseViewController::didReceiveMemoryWarning(); }

// --- Building the view ----------------------------------------------------------------------------------------

void ZPWStartLoginViewController::createLogoAndBackView() {
    // Stores the panel that both later builders attach their views to and measure against.
    textBackView_ = ZPWAccountViews::addLogoAndPanel(view(), navigationBarBottom(), true, scaled(80));
}

void ZPWStartLoginViewController::createTextField() {
    auto root = view();
    const auto& panel = textBackView_;
    if (!panel) return;
    const Color ruleColor = CommUtls::colorWithHexString("#cecece");

    auto makeRule = [&](const std::function<void(ConstraintMaker&)>& place) {
        auto rule = std::make_shared<View>();
        rule->setBackgroundColor(ruleColor);
        panel->addSubview(rule);
        rule->makeConstraints(place);
    };
    // Top rule: along the panel's top edge, spanning the full width of the root view rather than
    // only the panel.
    makeRule([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel));
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(kRuleHeight);
    });
    // Middle rule: on the panel's centre line, inset 35 from each side of the root, dividing the
    // account row above from the password row below.
    makeRule([&](ConstraintMaker& make) {
        make.centerY().equalTo(ViewAttribute::centerY(panel));
        make.left().equalTo(ViewAttribute::left(root)).offset(kSideInset);
        make.right().equalTo(ViewAttribute::right(root)).offset(-kSideInset);
        make.height().equalTo(kRuleHeight);
    });
    // Bottom rule: its top is 0.5 above the panel's bottom, so the 0.5-high line ends exactly at
    // the panel's edge.
    makeRule([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(panel)).offset(-kRuleHeight);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(kRuleHeight);
    });

    // An icon at the panel's left and its field beside it, both centred `offsetY` from the panel's middle.
    auto makeRow = [&](const char* iconName, const std::shared_ptr<TextField>& field, double offsetY) {
        auto icon = std::make_shared<ImageView>();
        icon->setImage(Image::named(iconName));
        panel->addSubview(icon);
        icon->makeConstraints([&](ConstraintMaker& make) {
            // offsetY moves the row off the panel's centre: -scaled(20) puts the account row above
            // the middle rule, and scaled(20) puts the password row below it.
            make.centerY().equalTo(ViewAttribute::centerY(panel)).offset(offsetY);
            make.left().equalTo(ViewAttribute::left(panel)).offset(kSideInset);
            make.width().equalTo(14);
            make.height().equalTo(scaled(13));
        });
        panel->addSubview(field);
        field->makeConstraints([&](ConstraintMaker& make) {
            make.centerY().equalTo(ViewAttribute::centerY(icon));
            // The field starts 10 to the right of the icon and ends 10 short of the root's right
            // edge, so it takes all the remaining width.
            make.left().equalTo(ViewAttribute::right(icon)).offset(kFieldGap);
            make.right().equalTo(ViewAttribute::right(root)).offset(-kFieldGap);
            make.height().equalTo(scaled(40));
        });
    };

    amountField_ = createBaceTextField(kAccountPlaceholder);
    // The remembered account, read once now; a later change of the store does not refill the field.
    const auto remembered = ZPWUserInfoManagerShared::sharedInstance().readAmount();
    // Fills the field only with a stored, non-empty account; otherwise the placeholder shows.
    if (remembered && !remembered->empty()) amountField_->setText(*remembered);
    makeRow("login_icon_01", amountField_, -scaled(20));

    psdField_ = createBaceTextField(kPasswordPlaceholder);
    psdField_->setSecureTextEntry(true);
    makeRow("login_icon_02", psdField_, scaled(20));
}

void ZPWStartLoginViewController::createCheckBox() {
    auto root = view();
    const auto& panel = textBackView_;
    if (!panel) return;

    // Checked at once, which tells this screen, so the flag is set from here on.
    auto checkBox = ZPWAccountViews::addCheckBox(
        root, panel, std::static_pointer_cast<ZPWCheckBoxButtonDelegate>(sharedSelf()), kRememberTitle, 80);

    auto loginButton = createBaceButton(kTitle);
    loginButton->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    loginButton->setTitleColor(Color::white(), ControlStateNormal);
    loginButton->addTarget(
        sharedSelf(), "startLogin:",
        weakCall(sharedSelf(), &ZPWStartLoginViewController::startLogin),
        ControlEventTouchUpInside);
    root->addSubview(loginButton);
    loginButton->makeConstraints([&](ConstraintMaker& make) {
        // Placed scaled(20) below the check box, 35 in from the left and 45 in from the right, so
        // the button is not centred.
        make.top().equalTo(ViewAttribute::bottom(checkBox)).offset(scaled(20));
        make.left().equalTo(ViewAttribute::left(root)).offset(kSideInset);
        make.right().equalTo(ViewAttribute::right(root)).offset(-45);
        make.height().equalTo(scaled(32));
    });
}

// Delegates to ZPWAccountViews::makeWhiteButton; createCheckBox then sets its own background and
// title colours on the result.
std::shared_ptr<Button> ZPWStartLoginViewController::createBaceButton(const std::string& title) {
    return ZPWAccountViews::makeWhiteButton(title);
}

std::shared_ptr<TextField> ZPWStartLoginViewController::createBaceTextField(const std::string& placeholder) {
    auto field = std::make_shared<TextField>();
    field->setBorderStyle(TextBorderStyle::None);
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(14));
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    return field;
}

// --- Actions --------------------------------------------------------------------------------------------------

void ZPWStartLoginViewController::showInputAlert(const std::string& message) {
    // Static, so it needs no controller; the empty list gives the alert no buttons beyond the one
    // titled kAlertButton.
    AlertView::showWithTitle(std::string(kAlertTitle), message, std::string(kAlertButton), {});
}

void ZPWStartLoginViewController::startLogin(Control& /*sender*/) {
    // With the fields not yet built (the view not loaded), a tap does nothing.
    if (!amountField_ || !psdField_) return;
    // Only emptiness is checked here; the server judges the rest.
    if (amountField_->text().empty()) {
        showInputAlert(kEmptyAccountMessage);
        return;
    }
    if (psdField_->text().empty()) {
        showInputAlert(kEmptyPasswordMessage);
        return;
    }
    // The input alerts show even without a view model; only the request itself needs one.
    if (!viewModel_) return;
    // The overlay stays up until loginAnswerArrived hides it on the content signal.
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    Value::Dictionary params;
    params["mobile"] = Value(amountField_->text());
    params["passwd"] = Value(psdField_->text());
    // The role is always sent as 2, together with both fields exactly as typed, without trimming.
    params["role"] = Value(2);
    viewModel_->requestLogin(Value(std::move(params)), isSaveInfo_);
}

void ZPWStartLoginViewController::didSelectedCheckBox(ZPWCheckBoxButton& /*checkBox*/, bool checked) {
    // Keeps the flag in step with the check box; startLogin reads it at the moment of each
    // request.
    isSaveInfo_ = checked;
}

void ZPWStartLoginViewController::loginAnswerArrived() {
    // Hidden first, so the overlay goes away even when no model is found below.
    ZPWLoading::hideHUDAnimated(true, view());
    const auto model = viewModel_ ? viewModel_->loginModel() : nullptr;
    // With no stored answer, there is no tip and no tab bar.
    if (!model) return;
    if (ZPWUserInfoManagerShared::sharedInstance().isLoginKeptOnDevice())
        ZPWLoading::ZPWToolTipInWindow(std::string(kLoginSucceeded), view());
    else  // in the window, so that it stays while the tab bar takes this screen's place
        ZPWLoading::ZPWToolTipInWindow(std::string(ZPWUserInfoManagerShared::kLoginNotKeptTip));
    // The delayed work keeps this screen alive until the tab bar is in place.
    auto self = sharedSelf();
    // Two chained delays: createTabbar runs about 1.0 + 0.1 = 1.1 s after the answer, and each
    // closure holds self strongly until then.
    platform::RunLoop::main().after(kTabBarDelay, [self] {
        platform::RunLoop::main().after(kTabBarPerformDelay, [self] { self->createTabbar(); });
    });
}

void ZPWStartLoginViewController::loginFailed(const std::optional<platform::Error>& failure) {
    // A success without a token is no login answer: the busy tip.
    ServerMessage::showRequestFailed(failure, view());
}

void ZPWStartLoginViewController::createTabbar() {
    // -1 stands for a missing view model and, like any type other than 0 or 1, installs nothing.
    const std::int64_t type = viewModel_ ? viewModel_->sType() : -1;
    if (type != 0 && type != 1) return;
    const auto& factory = tabBarFactory();
    if (!factory) return;
    // A screen that is no longer in a window has no root to replace.
    auto window = view()->window();
    if (!window) return;
    auto tabBar = factory(type);
    // A factory that returns null leaves the current root in place.
    if (tabBar) window->setRootViewController(std::move(tabBar));
}

void ZPWStartLoginViewController::leftButtonClick() {
    // Without a navigation controller, the back button does nothing.
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void ZPWStartLoginViewController::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
    // Resigning both fields closes the keyboard whichever one was being edited.
    if (amountField_) amountField_->resignFirstResponder();
    if (psdField_) psdField_->resignFirstResponder();
}
