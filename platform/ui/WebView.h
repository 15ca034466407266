#pragma once
// A stand-in of the embedded web view. loadRequest(text) takes a URL text: text that is no URL loads nothing.
// The page is fetched through the page fetcher (see setPageFetcher; without one the URL is only recorded) and
// shown as its <title> and visible text in a scroll view. loadHTMLString shows given HTML the same way. The
// delegate hears of the start, finish or failure of each load.

#include "platform/foundation/Error.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class WebView;

// Every call is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView&, const std::string& /*url*/) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const platform::Error&) {}
};

class WebView : public View {
    PLATFORM_CLASS(WebView, View)
public:
    // Fetches a page: calls `completion` once (on the main run loop) with the body or an error, and returns a
    // function that cancels the fetch (after which completion is not called).
    using FetchCompletion = std::function<void(std::optional<std::string> body, std::optional<platform::Error> error)>;
    using PageFetcher = std::function<std::function<void()>(const std::string& url, FetchCompletion completion)>;
    // The fetcher every web view uses (a platform setting; WebViewHttpFetcher installs one over HttpClient).
    static void setPageFetcher(PageFetcher fetcher);
    static bool hasPageFetcher();

    explicit WebView(const Rect& frame = Rect());
    ~WebView() override;

    // Returns whether the text was a URL (and the load started).
    bool loadRequest(const std::string& urlText);
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL = std::nullopt);
    void stopLoading();
    void reload();
    bool isLoading() const { return static_cast<bool>(cancel_); }

    // The URL of the last request that loaded (none before the first).
    const std::optional<std::string>& requestURL() const { return requestURL_; }
    // Every URL loaded, in order.
    const std::vector<std::string>& loadedURLs() const { return history_; }
    const std::optional<std::string>& baseURL() const { return baseURL_; }
    // What the page shows.
    const std::string& pageTitle() const { return title_; }
    const std::string& pageText() const { return text_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    std::shared_ptr<ScrollView> scrollView();

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

    // The title and visible text of an HTML document (script and style dropped, entities decoded, white space
    // collapsed, block elements on lines of their own).
    static std::string titleOfHTML(const std::string& html);
    static std::string visibleTextOfHTML(const std::string& html);

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    std::optional<std::string> displayedText() const override;

private:
    void build();
    void show(const std::string& html);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<Label> label_;
    std::optional<std::string> requestURL_;
    std::optional<std::string> baseURL_;
    std::vector<std::string> history_;
    std::string title_;
    std::string text_;
    bool scalesPageToFit_ = false;
    std::function<void()> cancel_;
    std::uint64_t generation_ = 0;
};

}  // namespace platform::ui
