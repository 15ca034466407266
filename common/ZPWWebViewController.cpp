/*
 * A screen that shows one web page below the custom bar and, while visible, shows the navigation
 * controller's system bar in red. viewWillAppear shows and colours the bar and keeps a weak
 * reference to its controller. viewDidLoad builds the web view, loads the given address and pins
 * it under the custom bar. viewWillDisappear hides the bar again, using the kept controller when
 * the screen has already left its stack.
 */
#include "common/ZPWWebViewController.h"

#include "platform/foundation/Application.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lists/ScrollView.h"

#include <cstdlib>

using namespace platform::ui;

namespace {

double systemVersionNumber() {
    // strtod reads the leading number only, so "10.3.1" gives 10.3; text with no leading number
    // gives 0.0, which takes the pre-7 branch.
    return std::strtod(platform::Application::shared().systemVersion().c_str(), nullptr);
}

const Color kSystemBarRed = Color::fromRGB255(236, 97, 79, 1);

}  // namespace

ZPWWebViewController::~ZPWWebViewController() = default;

void ZPWWebViewController::viewWillAppear(bool animated) {
    ZPWBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        // Kept weakly so this screen does not keep the controller alive; it is used when
        // navigationController() is already gone on disappearing.
        barOwner_ = navigation;
    }
    // A missing title gives an empty title text.
    configNavgationBar(titleStr_.value_or(""));
    initNavigationBar();
}

void ZPWWebViewController::initNavigationBar() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto bar = navigation->navigationBar();
    if (systemVersionNumber() < 7.0) {
        bar->setTintColor(kSystemBarRed);
    } else {
        bar->setBarTintColor(kSystemBarRed);
    }
}

void ZPWWebViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();

    myWebView_ = std::make_shared<WebView>();
    myWebView_->scrollView()->setBounces(false);
    // The address is loaded as given; text that is no URL, or an address the web view refuses (anything but http,
    // https and the bundle's own pages), loads nothing.
    if (url_) myWebView_->loadRequest(*url_);
    myWebView_->setScalesPageToFit(true);
    myWebView_->scrollView()->setBackgroundColor(Color::fromRGB255(248, 248, 248));

    auto root = view();
    const auto& bar = navigationBarView();
    myWebView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(myWebView_);
    auto pin = [](const std::shared_ptr<View>& first, LayoutAttribute a, const std::shared_ptr<View>& second,
                  LayoutAttribute b) {
        return LayoutConstraint::constraintWithItem(first, a, LayoutRelation::Equal, second, b);
    };
    // The top is pinned to the custom bar's bottom, so the page starts below that bar and fills
    // the rest of the root view.
    root->addConstraints({
        pin(myWebView_, LayoutAttribute::Top, bar, LayoutAttribute::Bottom),
        pin(myWebView_, LayoutAttribute::Left, root, LayoutAttribute::Left),
        pin(myWebView_, LayoutAttribute::Right, root, LayoutAttribute::Right),
        pin(myWebView_, LayoutAttribute::Bottom, root, LayoutAttribute::Bottom),
    });
}

void ZPWWebViewController::viewWillDisappear(bool animated) {
    ZPWBaseViewController::viewWillDisappear(animated);
    // The other screens of the stack show only their own bar.
    auto navigation = navigationController();
    // Falls back to the remembered controller when this screen has already been removed from the
    // stack.
    if (!navigation) navigation = barOwner_.lock();
    if (navigation) navigation->setNavigationBarHidden(true, animated);
    // Cleared so a later appearance records the controller it then belongs to.
    barOwner_.reset();
}

void ZPWWebViewController::didReceiveMemoryWarning() {
    ZPWBaseViewController::didReceiveMemoryWarning();
}
