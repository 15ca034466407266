/*
 * Service-station authorisation screen on a red background. createUI builds the code field, its
 * heading and two buttons that share pressBtn and are told apart by tag. Confirming with a code
 * shows a loading overlay, remembers the code in submittedCode_ and asks the view model. The view
 * model's content or error signal ends the wait. On success, a delayed step stores the code and
 * puts a new tab bar at the window's root. viewDidLoad must have a view model set beforehand, or
 * nothing is observed and confirming sends nothing.
 */
#include "account/ZPWServiceStationViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "account/ZPWSmsCodeExchange.h"
#include "account/ZPWStartLoginViewController.h"
#include "common/BaseModel.h"
#include "common/NavigatonBarView.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/RunLoop.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

using ZPWAccountViews::scaled;

const char* const kRed = "#ee5f50";

}  // namespace

ZPWServiceStationViewController::~ZPWServiceStationViewController() = default;

std::shared_ptr<ZPWServiceStationViewController> ZPWServiceStationViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWServiceStationViewController>(shared_from_this());
}

void ZPWServiceStationViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    createUI();
    // The background is set after createUI; the buttons' title colour uses the same red.
    view()->setBackgroundColor(CommUtls::colorWithHexString(kRed));
    // Without a view model there is no observation; pressBtn then also stops before sending.
    if (!viewModel_) return;
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.answerArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.requestFailed(failure); });
}

void ZPWServiceStationViewController::viewWillAppear(bool animated) {
    ZPWBaseViewController::viewWillAppear(animated);
    if (const auto& bar = navigationBarView()) bar->setHidden(true);
}

void ZPWServiceStationViewController::viewWillDisappear(bool animated) {
    ZPWBaseViewController::viewWillDisappear(animated);
    if (const auto& bar = navigationBarView()) bar->setHidden(true);
}

void ZPWServiceStationViewController::didReceiveMemoryWarning() { ZPWBaseViewController::didReceiveMemoryWarning(); }

void ZPWServiceStationViewController::createUI() {
    auto root = view();
    const Color red = CommUtls::colorWithHexString(kRed);

    numberField_ = std::make_shared<TextField>();
    numberField_->setPlaceholder(kPrompt);
    numberField_->setBackgroundColor(Color::white());
    numberField_->setCornerRadius(3);
    numberField_->setFont(Font::systemFont(scaled(15)));
    numberField_->setKeyboardType(KeyboardType::NumberPad);
    numberField_->setAccessibilityIdentifier("station.code");
    root->addSubview(numberField_);
    // The field sits scaled(32) above the vertical centre, inset 60 on each side, so the heading
    // and buttons placed relative to it follow it.
    numberField_->makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(ViewAttribute::centerY(root)).offset(-scaled(32));
        make.left().equalTo(ViewAttribute::left(root)).offset(60);
        make.right().equalTo(ViewAttribute::right(root)).offset(-60);
        make.height().equalTo(scaled(40));
    });

    auto heading = std::make_shared<Label>();
    heading->setText(std::string(kPrompt));
    heading->setTextColor(Color::white());
    heading->setTextAlignment(TextAlignment::Center);
    heading->setFont(Font::systemFont(scaled(16)));
    root->addSubview(heading);
    // The heading spans exactly the field's width and ends 10 above it.
    heading->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(numberField_));
        make.right().equalTo(ViewAttribute::right(numberField_));
        make.bottom().equalTo(ViewAttribute::top(numberField_)).offset(-10);
        make.height().equalTo(scaled(20));
    });

    // Each button gets the same look and the same action; only the title, the tag and the
    // horizontal offset from the field's centre differ.
    auto makeButton = [&](const char* title, std::int64_t tag, double centreOffset) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setTitle(std::string(title), ControlStateNormal);
        button->setTag(tag);
        button->setBackgroundColor(Color::white());
        button->setCornerRadius(5);
        button->setTitleColor(red, ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(scaled(15)));
        // The action goes through weakCall to pressBtn, which tells the buttons apart by
        // sender.tag().
        button->addTarget(
            sharedSelf(), "pressBtn:",
            weakCall(sharedSelf(), &ZPWServiceStationViewController::pressBtn),
            ControlEventTouchUpInside);
        root->addSubview(button);
        button->makeConstraints([&](ConstraintMaker& make) {
            make.centerX().equalTo(ViewAttribute::centerX(numberField_)).offset(centreOffset);
            make.top().equalTo(ViewAttribute::bottom(numberField_)).offset(scaled(16));
            make.width().equalTo(scaled(60));
            make.height().equalTo(scaled(30));
        });
        return button;
    };
    // At offsets of -60 and +60 from the field's centre, with 60-wide buttons, cancel spans -90 to
    // -30 and confirm spans 30 to 90, leaving a 60 gap.
    cancelButton_ = makeButton("取消", kCancelTag, -60);
    cancelButton_->setAccessibilityIdentifier("station.cancel");
    confirmButton_ = makeButton("确定", kConfirmTag, 60);
    confirmButton_->setAccessibilityIdentifier("station.confirm");
}

void ZPWServiceStationViewController::pressBtn(Control& sender) {
    // Any tag other than kConfirmTag counts as cancel and pops to the root when there is a
    // navigation controller.
    if (sender.tag() != kConfirmTag) {
        if (auto navigation = navigationController()) navigation->popToRootViewController(true);
        return;
    }
    if (!numberField_) return;
    const std::string code = numberField_->text();
    // An empty field shows an alert, and no overlay or request follows.
    if (code.empty()) {
        ZPWSmsCodeExchange::showInputAlert(kEmptyMessage);
        return;
    }
    if (!viewModel_) return;
    ZPWLoading::showActivityViewFromHUDTitle(std::string(kSubmitting), view());
    // The code is recorded before the request, so answerArrived stores what was sent and not what
    // the field holds later.
    submittedCode_ = code;
    Value::Dictionary params;
    // The stored token goes with the code, so a request made while signed out carries whatever
    // readToken returns.
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["authCode"] = Value(code);
    viewModel_->requestServiceStationCode(Value(std::move(params)));
}

void ZPWServiceStationViewController::answerArrived() {
    // The overlay comes down for any content signal, even when no model is kept.
    ZPWLoading::hideHUDAnimated(true, view());
    const auto& model = viewModel_->serviceStationModel();
    // With no model there is no tip and no tab bar; the screen stays as it is.
    if (!model) return;
    ZPWLoading::ZPWToolTipInWindow(std::string(kSucceeded), view());
    // The delayed step keeps the screen until it has run.
    auto self = sharedSelf();
    // A copy is taken now so a later submission that changes submittedCode_ cannot change what the
    // delayed step saves.
    const std::string accepted = submittedCode_;
    platform::RunLoop::main().after(kTabBarDelay, [self, accepted] { self->installTabBar(accepted); });
}

void ZPWServiceStationViewController::installTabBar(const std::string& acceptedCode) {
    // The code is saved before the window check, so it is stored even if no tab bar can be
    // installed.
    ZPWUserInfoManagerShared::sharedInstance().saveStatusAndStationPhone(acceptedCode);
    auto window = view()->window();
    // A screen that has left its window installs nothing; unlike ZPWRootScreenInstaller there is
    // no key-window fallback.
    if (!window) return;
    const auto& factory = ZPWStartLoginViewController::tabBarFactory();
    if (!factory) return;
    // A factory that returns nothing leaves the current root in place.
    if (auto tabBar = factory(0)) window->setRootViewController(std::move(tabBar));
}

void ZPWServiceStationViewController::requestFailed(const std::optional<platform::Error>& failure) {
    // ServerMessage::showRequestFailed gets an empty failure when the answer was not a station
    // answer.
    ServerMessage::showRequestFailed(failure, view());
}

void ZPWServiceStationViewController::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
    if (numberField_) numberField_->resignFirstResponder();
}
