/*
 * Builds the welcome page from screen-relative constraints and pushes the login or registration
 * screen. viewDidLoad clears stored login data, then lays out the pictures and buttons. The appear
 * and disappear hooks switch the bars and the back gesture. The buttons read the view model's type
 * at tap time, and leftButtonClick chooses by loginStyle.
 */
#include "account/ZPWLoginViewController.h"

#include <cmath>

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "account/ZPWRegisterViewController.h"
#include "account/ZPWRegisterViewModel.h"
#include "account/ZPWStartLoginViewController.h"
#include "account/ZPWStartLoginViewModel.h"
#include "common/NavigatonBarView.h"
#include "common/WeakCall.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"

using namespace platform::ui;

namespace {

constexpr double kButtonInset = 35;
constexpr double kButtonHeight = 40;
constexpr double kButtonGap = 20;
// Fractions of the screen height, kept as the layout was first written.
constexpr double kHeadTopFactor = 0.1936619718309859;
constexpr double kLabelGapFactor = 0.0528169014084507;
constexpr double kLoginTopFactor = 0.6161971830985915;

}  // namespace

ZPWLoginViewController::~ZPWLoginViewController() = default;

std::shared_ptr<ZPWLoginViewController> ZPWLoginViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWLoginViewController>(shared_from_this());
}

void ZPWLoginViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    view()->setBackgroundColor(Color::white());
    // Runs once per controller, before any button can push a login screen.
    ZPWUserInfoManagerShared::sharedInstance().removeAllLoginData();
    createBackgoundView();
    createButton();
}

void ZPWLoginViewController::viewWillAppear(bool animated) {
    ZPWBaseViewController::viewWillAppear(animated);
    // Both the custom bar and the system bar are hidden; viewWillDisappear shows the custom bar
    // again but leaves the system bar hidden.
    if (const auto& bar = navigationBarView()) bar->setHidden(true);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void ZPWLoginViewController::viewDidAppear(bool animated) {
    ZPWBaseViewController::viewDidAppear(animated);
    // No way back while the welcome page shows; the screens it pushes switch the gesture on again.
    if (auto navigation = navigationController())
        if (auto gesture = navigation->interactivePopGestureRecognizer()) gesture->setEnabled(false);
}

void ZPWLoginViewController::viewWillDisappear(bool animated) {
    ZPWBaseViewController::viewWillDisappear(animated);
    if (const auto& bar = navigationBarView()) bar->setHidden(false);
}

void ZPWLoginViewController::didReceiveMemoryWarning() { ZPWBaseViewController::didReceiveMemoryWarning(); }

void ZPWLoginViewController::createBackgoundView() {
    auto root = view();
    const Rect screen = Screen::main().bounds();
    const double W = screen.width();
    const double H = screen.height();

    auto head = std::make_shared<ImageView>();
    head->setImage(Image::named("head_loading"));
    root->addSubview(head);
    // Whole points, rounded up in single precision as the picture was first laid out.
    const double headWidth = std::ceil(static_cast<float>(W * 115 / 320));
    const double headHeight = std::ceil(static_cast<float>(W * 130 / 320));
    head->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(headWidth);
        make.height().equalTo(headHeight);
        make.left().equalTo(ViewAttribute::left(root)).offset((W - headWidth) / 2);
        make.top().equalTo(ViewAttribute::top(root)).offset(H * kHeadTopFactor);
    });
    headPicture_ = head;

    auto label = std::make_shared<ImageView>();
    label->setImage(Image::named("login_label_image"));
    label->setBackgroundColor(Color::white());
    root->addSubview(label);
    label->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(212.5);
        make.height().equalTo(19.5);
        // Centred by offset: on a 320-point screen the label starts 53.75 points from the left.
        make.left().equalTo(ViewAttribute::left(root)).offset((W - 212.5) / 2);
        make.top().equalTo(ViewAttribute::bottom(head)).offset(H * kLabelGapFactor);
    });
}

void ZPWLoginViewController::createButton() {
    auto root = view();
    const double H = Screen::main().bounds().height();
    const Color red = CommUtls::colorWithHexString("#ee5f50");

    auto login = createBaceButton(kLoginTitle);
    login->setBackgroundColor(red);
    login->setTitleColor(Color::white(), ControlStateNormal);
    login->setAccessibilityIdentifier("welcome.login");
    login->addTarget(
        sharedSelf(), "loginCallBack:",
        weakCall(sharedSelf(), &ZPWLoginViewController::loginCallBack),
        ControlEventTouchUpInside);
    root->addSubview(login);
    login->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(root)).offset(kButtonInset);
        make.right().equalTo(ViewAttribute::right(root)).offset(-kButtonInset);
        make.height().equalTo(kButtonHeight);
        make.top().equalTo(ViewAttribute::top(root)).offset(H * kLoginTopFactor);
    });

    // The register button appears only for a view model of type 0; with no view model only "登录"
    // appears.
    if (!viewModel_ || viewModel_->type() != 0) return;
    auto signUp = createBaceButton(kRegisterTitle);
    signUp->setBackgroundColor(red);
    signUp->setTitleColor(Color::white(), ControlStateNormal);
    signUp->setAccessibilityIdentifier("welcome.register");
    signUp->addTarget(
        sharedSelf(), "registerCallBack:",
        weakCall(sharedSelf(), &ZPWLoginViewController::registerCallBack),
        ControlEventTouchUpInside);
    root->addSubview(signUp);
    signUp->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(ViewAttribute::left(root)).offset(kButtonInset);
        make.right().equalTo(ViewAttribute::right(root)).offset(-kButtonInset);
        make.height().equalTo(kButtonHeight);
        make.top().equalTo(ViewAttribute::bottom(login)).offset(kButtonGap);
    });
}

std::shared_ptr<Button> ZPWLoginViewController::createBaceButton(const std::string& title) {
    return ZPWAccountViews::makeWhiteButton(title);
}

void ZPWLoginViewController::loginCallBack(Control& /*sender*/) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto screen = std::make_shared<ZPWStartLoginViewController>();
    // With no view model the new screen gets type 0.
    screen->setViewModel(ZPWStartLoginViewModel::initWithType(viewModel_ ? viewModel_->type() : 0));
    navigation->pushViewController(screen, true);
}

void ZPWLoginViewController::registerCallBack(Control& /*sender*/) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto screen = std::make_shared<ZPWRegisterViewController>();
    screen->setViewModel(ZPWRegisterViewModel::initWithType(viewModel_ ? viewModel_->type() : 0));
    navigation->pushViewController(screen, true);
}

void ZPWLoginViewController::leftButtonClick() {
    // With no view model the style is −1, so the back button does nothing.
    const std::int64_t style = viewModel_ ? viewModel_->loginStyle() : -1;
    if (style == 1) {
        dismissViewController(true, [] {});
    } else if (style == 0) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
    }
}
