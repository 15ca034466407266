/*
 * Styles the navigation bar of a screen that shows only a title.
 */
#include "marketing/ZPWMallAnnouncementViewController.h"

void ZPWMallAnnouncementViewController::viewDidLoad() {
    NavigationBarController::viewDidLoad();
    configNavigationBar();
}

void ZPWMallAnnouncementViewController::didReceiveMemoryWarning() {
    NavigationBarController::didReceiveMemoryWarning();
}

void ZPWMallAnnouncementViewController::configNavigationBar() {
    const auto& bar = navigationBarView();
    // Without a bar, the screen stays unstyled instead of failing.
    if (!bar) return;
    bar->setNavagationBarStyle(0);
    bar->titleLabel()->setText("公告");
}
