#pragma once
// Root of the app's screen classes: a white background, no rotation, the status bar shown.

#include "platform/ui/controllers/ViewController.h"

class BaseViewController : public platform::ui::ViewController {
    PLATFORM_CLASS(BaseViewController, ViewController)
public:
    BaseViewController() = default;
    ~BaseViewController() override;

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotate() const override;
    bool prefersStatusBarHidden() const override;
};
