#pragma once
// The about screen: the logo, "V" with the application's short version and the maker's rights notice on a white
// page under the red bar "关于我们". It sends no request.

#include "common/ZPWBaseViewController.h"
#include "platform/ui/views/Label.h"

#include <memory>

class ZPWAboutUsViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWAboutUsViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "关于我们";
    static constexpr const char* kRightsNotice = "© 栎舟鹭 版权所有，保留一切权利";

    ZPWAboutUsViewController() = default;
    ~ZPWAboutUsViewController() override;

    void viewDidLoad() override;
    // The bar, the white page and its logo, version label and rights notice.
    void createUI();
};
