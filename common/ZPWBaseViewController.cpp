/*
 * Base screen with a navigation bar: sets the grey page background after the base load, styles the
 * bar when a subclass calls configNavgationBar, and fixes orientation and status bar.
 */
#include "common/ZPWBaseViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"

using platform::ui::Color;

ZPWBaseViewController::~ZPWBaseViewController() = default;

void ZPWBaseViewController::viewDidLoad() {
    NavigationBarController::viewDidLoad();
    view()->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
}

void ZPWBaseViewController::configNavgationBar(const std::string& title) {
    const auto& bar = navigationBarView();
    // Screens without a navigation bar view get no title or styling.
    if (!bar) return;
    bar->titleLabel()->setText(title);
    bar->setDelegate(weakDelegate());
    bar->setBackgroundColor(Color::white());
    bar->setNavagationBarStyle(3);
}

void ZPWBaseViewController::didReceiveMemoryWarning() {
    NavigationBarController::didReceiveMemoryWarning();
}

bool ZPWBaseViewController::shouldAutorotate() const {
    return false;
}

bool ZPWBaseViewController::prefersStatusBarHidden() const {
    return false;
}
