/*
 * Builds the settings screen and turns a logout request's outcome into leaving the login.
 * viewDidLoad lays out the views, then subscribes to the view model. A success arrives in
 * logoutAnswerArrived and a failure in logoutFailed. A success, or a failure the server refused,
 * goes through endLoginAfterAnswer, which clears the stored login and schedules backRootView after
 * kBackRootDelay. When clearing fails, it hides the overlay, shows the failure tip and returns
 * false, so no success tip follows and the screen stays. Any other failure only reports the
 * request failure.
 */
#include "account/ZPWSettingViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "account/ZPWChangePasswordViewController.h"
#include "account/ZPWChangePasswordViewModel.h"
#include "account/ZPWRootScreenInstaller.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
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

// Text colour shared by every label that makeLabel builds.
constexpr const char* kTextHex = "#323232";
// Height of the password row and of the labels inside it, in points.
constexpr double kRowHeight = 40;

std::shared_ptr<Label> makeLabel(const std::string& text, TextAlignment alignment) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setTextAlignment(alignment);
    label->setFont(Font::systemFont(12));
    label->setTextColor(CommUtls::colorWithHexString(kTextHex));
    return label;
}

}  // namespace

ZPWSettingViewController::~ZPWSettingViewController() = default;

// shared_from_this needs the controller to be owned by a std::shared_ptr already; before that it
// throws std::bad_weak_ptr, so this must not run from the constructor.
std::shared_ptr<ZPWSettingViewController> ZPWSettingViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWSettingViewController>(shared_from_this());
}

void ZPWSettingViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    createUserLabel();

    // Without a view model no subscription is made, and logout also returns at once, so the logout
    // button does nothing.
    if (!viewModel_) return;
    // The success value is ignored; the subscription only signals that an answer came.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.logoutAnswerArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.logoutFailed(failure); });
}

void ZPWSettingViewController::createUserLabel() {
    auto root = view();
    // The logout button's gap and height scale with the screen height against 568. At a height of
    // 568 they are 25 and 32; at 736 they are about 32.4 and 41.5.
    const double H = Screen::main().bounds().height();

    // The phone number is read once here, so a later change in the stored login does not update
    // the label.
    accountLabel_ = makeLabel(kAccountFormat + ZPWUserInfoManagerShared::sharedInstance().readMobilePhone(),
                              TextAlignment::Left);
    root->addSubview(accountLabel_);
    accountLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationBarBottom()).offset(10);
        make.left().equalTo(ViewAttribute::left(root)).offset(10);
        make.right().equalTo(ViewAttribute::right(root)).offset(-10);
        make.height().equalTo(12);
    });

    auto row = std::make_shared<View>();
    row->setBackgroundColor(Color::white());
    root->addSubview(row);
    row->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(accountLabel_)).offset(10);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(kRowHeight);
    });

    auto rowTitle = makeLabel(kRowTitle, TextAlignment::Left);
    row->addSubview(rowTitle);
    rowTitle->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(row));
        make.left().equalTo(ViewAttribute::left(row)).offset(10);
        // The 80-point inset keeps the title clear of the 30-wide action label, the 4.5-wide arrow
        // and their 10-point gaps.
        make.right().equalTo(ViewAttribute::right(row)).offset(-80);
        make.height().equalTo(kRowHeight);
    });

    auto arrow = std::make_shared<ImageView>();
    arrow->setImage(Image::named("icon_43"));
    row->addSubview(arrow);
    arrow->makeConstraints([&](ConstraintMaker& make) {
        // An offset of 15.5 centres the 9-high arrow in the 40-high row, since (40 - 9) / 2 =
        // 15.5.
        make.top().equalTo(ViewAttribute::top(row)).offset(15.5);
        make.right().equalTo(ViewAttribute::right(row)).offset(-10);
        make.width().equalTo(4.5);
        make.height().equalTo(9);
    });

    auto action = makeLabel(kRowAction, TextAlignment::Right);
    row->addSubview(action);
    action->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(row));
        // The action label is tied to the arrow's left edge, so moving the arrow moves the label
        // with it.
        make.right().equalTo(ViewAttribute::left(arrow)).offset(-10);
        make.width().equalTo(30);
        make.height().equalTo(kRowHeight);
    });

    // Added last and over the whole row, so a tap anywhere on it (arrow and "修改" included) opens the screen.
    auto rowButton = Button::buttonWithType(ButtonType::Custom);
    rowButton->setAccessibilityIdentifier("setting.modifyPassword");
    rowButton->addTarget(
        sharedSelf(), "modifyPswClick:",
        weakCall(sharedSelf(), &ZPWSettingViewController::modifyPswClick),
        ControlEventTouchUpInside);
    row->addSubview(rowButton);
    rowButton->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(row); });

    // createBaceButton hands the title to ZPWAccountViews::makeRedButton; only the font is changed
    // here.
    auto logoutButton = createBaceButton(kLogoutTitle);
    logoutButton->titleLabel()->setFont(Font::systemFont(14));
    logoutButton->addTarget(
        sharedSelf(), "logout:",
        weakCall(sharedSelf(), &ZPWSettingViewController::logout),
        ControlEventTouchUpInside);
    root->addSubview(logoutButton);
    logoutButton->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(row)).offset(H * 25 / 568);
        make.left().equalTo(ViewAttribute::left(root)).offset(35);
        make.right().equalTo(ViewAttribute::right(root)).offset(-35);
        make.height().equalTo(H * 32 / 568);
    });
}

std::shared_ptr<Button> ZPWSettingViewController::createBaceButton(const std::string& title) {
    return ZPWAccountViews::makeRedButton(title);
}

// --- Actions --------------------------------------------------------------------------------------------------

void ZPWSettingViewController::logout(Control& /*sender*/) {
    // The same guard as in viewDidLoad: without a view model there is no overlay and no request.
    if (!viewModel_) return;
    // The overlay has no title and covers this view until an answer hides it.
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    viewModel_->requestLogout();
}

void ZPWSettingViewController::modifyPswClick(Control& /*sender*/) {
    // Without a navigation controller the tap does nothing.
    auto navigation = navigationController();
    if (!navigation) return;
    // Each tap builds a fresh screen with a fresh view model, so no state carries over between
    // visits.
    auto screen = std::make_shared<ZPWChangePasswordViewController>();
    screen->setViewModel(std::make_shared<ZPWChangePasswordViewModel>());
    navigation->pushViewController(screen, true);
}

void ZPWSettingViewController::logoutAnswerArrived() {
    // The overlay is hidden before the login is cleared, so it is gone even when clearing fails.
    ZPWLoading::hideHUDAnimated(true, view());
    // The success tip shows only when the login was actually removed.
    if (endLoginAfterAnswer()) ZPWLoading::ZPWToolTipInWindow(std::string(kLogoutSucceeded), view());
}

void ZPWSettingViewController::logoutFailed(const std::optional<platform::Error>& failure) {
    // A refusal is an answer too: it ends the login like a success, with the server's message as the tip.
    if (ServerMessage::isRefusal(failure) && !endLoginAfterAnswer()) return;
    ServerMessage::showRequestFailed(failure, view());
}

bool ZPWSettingViewController::endLoginAfterAnswer() {
    // Any answer ends the login, whatever its code: the server has been told. Leaving is claimed only once the
    // login is off the device; when it cannot be taken off, the merchant is told and stays here to try again.
    if (!ZPWUserInfoManagerShared::sharedInstance().removeAllLoginData()) {
        ZPWLoading::hideHUDAnimated(true, view());
        ZPWLoading::ZPWToolTipInWindow(std::string(ZPWUserInfoManagerShared::kLogoutFailedTip), view());
        return false;
    }
    // The captured shared pointer keeps the controller alive until the delayed call runs, even if
    // it is popped first.
    platform::RunLoop::main().after(kBackRootDelay, [self = sharedSelf()] { self->backRootView(); });
    return true;
}

void ZPWSettingViewController::backRootView() {
    ZPWRootScreenInstaller::installNewRootScreen(*this);
}
