#pragma once
// The base of most screens: a light grey background under the custom bar, and configNavgationBar to give the
// bar a title and both buttons in one step.

#include "common/NavigationBarController.h"

#include <string>

class ZPWBaseViewController : public NavigationBarController {
    PLATFORM_CLASS(ZPWBaseViewController, NavigationBarController)
public:
    ZPWBaseViewController() = default;
    ~ZPWBaseViewController() override;

    void viewDidLoad() override;
    // Titles the bar, makes this screen its delegate and shows the back and right buttons (style 3). The bar
    // stays red: its background image view covers it.
    void configNavgationBar(const std::string& title);
    void didReceiveMemoryWarning() override;
    bool shouldAutorotate() const override;
    bool prefersStatusBarHidden() const override;
};
