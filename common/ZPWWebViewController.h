#pragma once
// A screen that shows one web page below the custom bar. The opener sets `url` and `titleStr` before the view
// loads. While it shows, its navigation controller shows the system bar too (in the brand red); when it goes,
// the system bar is hidden again so the screens beneath keep their own bar only.

#include "common/ZPWBaseViewController.h"
#include "platform/web/WebView.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class NavigationController;
}

class ZPWWebViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWWebViewController, ZPWBaseViewController)
public:
    ZPWWebViewController() = default;
    ~ZPWWebViewController() override;

    void viewWillAppear(bool animated) override;
    // Colours the system bar: its background on current systems, its tint before version 7.
    void initNavigationBar();
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> title) { titleStr_ = std::move(title); }
    const std::shared_ptr<platform::ui::WebView>& myWebView() const { return myWebView_; }
    void setMyWebView(std::shared_ptr<platform::ui::WebView> webView) { myWebView_ = std::move(webView); }

private:
    std::optional<std::string> url_;
    std::optional<std::string> titleStr_;
    std::shared_ptr<platform::ui::WebView> myWebView_;
    // The navigation controller whose system bar this screen showed.
    std::weak_ptr<platform::ui::NavigationController> barOwner_;
};
