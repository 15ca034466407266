#pragma once
// The user agreement under the title "用户协议": the bundled page "zhuce.html" in a web view that fills the view
// below the bar, with the bundle's folder as its base so that its relative references resolve to bundled files.
// Only registration opens this screen, and nothing opens registration.

#include <memory>

#include "common/ZPWBaseViewController.h"
#include "platform/web/WebView.h"

class ZPWUserAgreementViewController : public ZPWBaseViewController, public platform::ui::WebViewDelegate {
    PLATFORM_CLASS(ZPWUserAgreementViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "用户协议";

    ZPWUserAgreementViewController() = default;
    ~ZPWUserAgreementViewController() override;

    void viewDidLoad() override;
    void createUI();

    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<platform::ui::WebView> webView_;
};
