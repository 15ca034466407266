#include "common/BaseViewController.h"

using platform::ui::Color;

BaseViewController::~BaseViewController() = default;

void BaseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
}

void BaseViewController::didReceiveMemoryWarning() {
    ViewController::didReceiveMemoryWarning();
}

bool BaseViewController::shouldAutorotate() const {
    return false;
}

bool BaseViewController::prefersStatusBarHidden() const {
    return false;
}
