/*
 * Builds a screen's custom bar at the top of its view and pins content below it. viewDidLoad
 * creates the bar, picks the back-button style from the navigation stack, makes this controller
 * the bar's weak delegate, constrains the bar to the top with a 1-point line along its bottom, and
 * starts isCanRefresh_ as true. A foreground notification and viewDidDisappear later clear or
 * recompute that flag, and viewDidAppear applies the swipe-back setting. nearByNavigationBarView
 * does nothing until viewDidLoad has made the bar.
 */
#include "common/NavigationBarController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/views/GestureRecognizer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/Font.h"

#include <cstdlib>

using namespace platform::ui;

namespace {

// strtod reads the leading number of the version text, so "7.1.2" gives 7.1 and text without a
// number gives 0, which every version test here treats as older than 7.
double systemVersionNumber() {
    return std::strtod(platform::Application::shared().systemVersion().c_str(), nullptr);
}

// With the bar's own 20-point status-bar inset, 45 points remain for its buttons and title.
constexpr double kBarHeight = 65;
// The space nearByNavigationBarView keeps free at the bottom when asked.
constexpr double kTabBarHeight = 49;

// Shorthand for an equality constraint with multiplier 1 and an optional constant.
std::shared_ptr<LayoutConstraint> equal(const std::shared_ptr<View>& first, LayoutAttribute firstAttribute,
                                        const std::shared_ptr<View>& second, LayoutAttribute secondAttribute,
                                        double constant = 0) {
    return LayoutConstraint::constraintWithItem(first, firstAttribute, LayoutRelation::Equal, second,
                                                secondAttribute, 1.0, constant);
}

}  // namespace

NavigationBarController::~NavigationBarController() = default;

// Locks and recasts this controller's own weak pointer; when no shared pointer owns the
// controller, lock gives null and the returned pointer is empty, so the bar would have no
// delegate.
std::weak_ptr<NavigatonBarViewDelegate> NavigationBarController::weakDelegate() {
    return std::static_pointer_cast<NavigationBarController>(weak_from_this().lock());
}

// A null controller counts as not of this class.
bool NavigationBarController::isOfThisClass(const ViewController* controller) const {
    return controller && controller->isKindOfClass(className());
}

void NavigationBarController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));

    navigationBarView_ = NavigatonBarView::initLeftButtonPicNormal(
        Image::named("zpw_return"), Image::named("zpw_return_press"), nullptr, nullptr, Color::white());
    navigationBarView_->backGroundImgeView()->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));

    // A tab root (alone in its stack, and the top screen is of its class) has nothing to go back to.
    int style = 1;
    // Example: a stack holding only this screen gives style 0 (no back button); as a pushed second
    // screen it keeps style 1.
    if (auto navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        if (stack.size() == 1 && isOfThisClass(navigation->topViewController().get())) style = 0;
    }
    navigationBarView_->setNavagationBarStyle(style);
    navigationBarView_->titleLabel()->setFont(Font::boldSystemFont(20));
    // The bar keeps only a weak pointer, so the controller and its bar do not own each other.
    navigationBarView_->setDelegate(weakDelegate());

    const auto& bar = navigationBarView_;
    // Autoresizing off so only the four constraints below place the bar: pinned to the top and
    // both sides, 65 points high.
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(bar);
    root->addConstraints({
        equal(bar, LayoutAttribute::Top, root, LayoutAttribute::Top),
        equal(bar, LayoutAttribute::Left, root, LayoutAttribute::Left),
        equal(bar, LayoutAttribute::Right, root, LayoutAttribute::Right),
        LayoutConstraint::constraintWithItem(bar, LayoutAttribute::Height, LayoutRelation::Equal, nullptr,
                                             LayoutAttribute::NotAnAttribute, 1.0, kBarHeight),
    });

    auto line = std::make_shared<View>();
    // A zPosition of 1 keeps the line drawn above the bar's other subviews.
    line->setZPosition(1.0);
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    line->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    bar->addSubview(line);
    bar->addConstraints({
        equal(line, LayoutAttribute::Bottom, bar, LayoutAttribute::Bottom),
        equal(line, LayoutAttribute::Left, bar, LayoutAttribute::Left),
        equal(line, LayoutAttribute::Right, bar, LayoutAttribute::Right),
        LayoutConstraint::constraintWithItem(line, LayoutAttribute::Height, LayoutRelation::Equal, nullptr,
                                             LayoutAttribute::NotAnAttribute, 1.0, 1),
    });

    // Starts true: a freshly loaded screen may refresh on its first appearance.
    isCanRefresh_ = true;

    // Coming back from the background, a screen must not take itself as refreshable.
    std::weak_ptr<NavigationBarController> weakSelf =
        std::static_pointer_cast<NavigationBarController>(weak_from_this().lock());
    // The closure captures the screen weakly, so the registration neither keeps the screen alive
    // nor touches it after it is gone.
    platform::NotificationCenter::defaultCenter().addObserver(
        weakSelf, platform::Application::WillEnterForegroundNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->isCanRefresh_ = false;
        });
}

void NavigationBarController::nearByNavigationBarView(const std::shared_ptr<View>& view, bool isShowBottom) {
    if (!view || !navigationBarView_) return;
    // Example: on 8.0 with isShowBottom the view's bottom sits 49 points above the screen's
    // bottom; below 7.0 or without isShowBottom it reaches the bottom.
    pinUnderNavigationBar(view, 0, (systemVersionNumber() >= 7.0 && isShowBottom) ? -kTabBarHeight : 0);
}

ViewAttribute NavigationBarController::navigationBarBottom() {
    // Without a bar the content starts at the view's top, so pinUnderNavigationBar works before or
    // without viewDidLoad.
    return navigationBarView_ ? ViewAttribute::bottom(navigationBarView_) : ViewAttribute::top(view());
}

void NavigationBarController::pinUnderNavigationBar(const std::shared_ptr<View>& view, double topOffset,
                                                    double bottomOffset) {
    auto root = this->view();
    view->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationBarBottom()).offset(topOffset);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.bottom().equalTo(ViewAttribute::bottom(root)).offset(bottomOffset);
    });
}

void NavigationBarController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
}

void NavigationBarController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Below 7.0 the gesture setting is left as it is.
    if (systemVersionNumber() < 7.0) return;
    if (auto navigation = navigationController()) {
        // Applied on each appearance, so every screen of this class sets swipe-back from its own
        // flag when it shows, undoing a previous screen's setting.
        if (auto gesture = navigation->interactivePopGestureRecognizer()) gesture->setEnabled(!closeInteractiveGesture_);
    }
}

void NavigationBarController::didReceiveMemoryWarning() {
    BaseViewController::didReceiveMemoryWarning();
}

void NavigationBarController::leftButtonClick() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void NavigationBarController::rightButtonClick() {}

void NavigationBarController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Cleared first so a screen no longer inside a navigation controller ends with false.
    isCanRefresh_ = false;
    if (auto navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        // True only when the stack's top screen is of this screen's class or derived from it, as
        // when a screen of the same kind was pushed; popping this screen or pushing another kind
        // gives false.
        isCanRefresh_ = !stack.empty() && isOfThisClass(stack.back().get());
    }
}
