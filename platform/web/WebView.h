#pragma once
// The embedded web view. loadRequest(text) takes a URL text: text that is no URL loads nothing, and neither does
// an address that WebViewLoadPolicy refuses (only http, https and the bundle's own files load). Pages come
// through the page fetcher (see setPageFetcher; without one the URL is only recorded) or, for the bundle's files,
// from disk; loadHTMLString shows given HTML against a base address. The page is laid out and drawn by the HTML
// engine (HtmlDocument) at the view's width inside a scroll view; linked style sheets and pictures are fetched the
// same way and under the same policy, relative addresses resolved against the page's. No scripts run. A tapped
// link loads in this view (the delegate's shouldStartLoadWithRequest decides); "tel:", "mailto:" and "sms:" links
// go to the application's URL opener; other links are not followed. The delegate hears of the start, finish (once the page and what it links have
// arrived) or failure of each load. Pages, style sheets and pictures larger than the limits below are cut off
// or left out with a log line.

#include "platform/foundation/Error.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/View.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class HtmlDocument;
class Image;
class WebPageView;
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
    static constexpr std::size_t kMaxPageBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxStyleSheetBytes = 512 * 1024;
    static constexpr std::size_t kMaxImageBytes = 8 * 1024 * 1024;
    static constexpr long long kMaxImagePixels = 4096LL * 4096LL;
    // Pages taller than this (in points, after scaling) are cut off at it.
    static constexpr double kMaxContentHeight = 200000;

    // Fetches a page: calls `completion` once (on the main run loop) with the body or an error, and returns a
    // function that cancels the fetch (after which completion is not called).
    using FetchCompletion = std::function<void(std::optional<std::string> body, std::optional<platform::Error> error)>;
    using PageFetcher = std::function<std::function<void()>(const std::string& url, FetchCompletion completion)>;
    // The fetcher every web view uses (a platform setting; WebViewHttpFetcher installs one over HttpClient).
    static void setPageFetcher(PageFetcher fetcher);
    static bool hasPageFetcher();
    // Loads a picture of the network: calls `completion` once (on the main run loop) with the picture or none,
    // and returns a function that cancels the load. Installed over the platform's image loader (with its caches
    // and decoder limits) by media::WebViewImageFetcher; without one pictures come through the page fetcher.
    using ImageCompletion = std::function<void(std::shared_ptr<Image> image)>;
    using ImageFetcher = std::function<std::function<void()>(const std::string& url, ImageCompletion completion)>;
    static void setImageFetcher(ImageFetcher fetcher);

    explicit WebView(const Rect& frame = Rect());
    ~WebView() override;

    // Returns whether the text was a URL (and the load started).
    bool loadRequest(const std::string& urlText);
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL = std::nullopt);
    void stopLoading();
    void reload();
    bool isLoading() const { return loading_; }

    // The URL of the last request that loaded (none before the first).
    const std::optional<std::string>& requestURL() const { return requestURL_; }
    // Every URL loaded, in order.
    const std::vector<std::string>& loadedURLs() const { return history_; }
    const std::optional<std::string>& baseURL() const { return baseURL_; }
    // What the page shows.
    const std::string& pageTitle() const { return title_; }
    const std::string& pageText() const { return text_; }

    // With it a page wider than the view is scaled down to the view's width; without it the page scrolls
    // sideways.
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales);
    std::shared_ptr<ScrollView> scrollView();

    // The page shown (none before the first page arrives) and how it is laid out.
    std::shared_ptr<HtmlDocument> document() const { return document_; }
    // View points per page point (below 1 when a wide page is scaled to fit).
    double pageScale() const { return pageScale_; }
    // Frames, in this view's coordinates (scrolling included), of the elements a CSS selector matches.
    std::vector<Rect> framesOfElements(const std::string& selector);
    // Follows a link as a tap on it would (the address resolved against the page's).
    void followLink(const std::string& url);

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
    using BodyCompletion = std::function<void(std::optional<std::string> body, std::optional<platform::Error>)>;
    void build();
    // Fetches `url` (a bundle file from disk, "http(s):" through the page fetcher) for the current load; bodies
    // larger than `maxBytes` fail. Returns false when there is no way to fetch it or the policy refuses it.
    bool fetch(const std::string& url, std::size_t maxBytes, BodyCompletion completion);
    void pageArrived(std::string html, const std::string& address);
    void buildDocument();
    void loadImages();
    void imageArrived(const std::string& url, std::shared_ptr<Image> image);
    std::shared_ptr<Image> decodeImage(const std::string& url, const std::string& bytes) const;
    void finishLoad();
    void failLoad(const platform::Error& error);
    void layoutPage();
    void tapped(Point pagePoint);
    // Scrolls to the element a link into this page names (by id, else a named anchor); "" and "top" mean the top.
    void scrollToFragment(const std::string& fragment);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<WebPageView> pageView_;
    std::optional<std::string> requestURL_;
    std::optional<std::string> baseURL_;
    std::vector<std::string> history_;
    std::string title_;
    std::string text_;
    bool scalesPageToFit_ = false;

    // The load under way: its generation (callbacks of older loads are dropped), the fetches to cancel, the
    // page's text and address and the style sheets fetched for it.
    bool loading_ = false;
    std::uint64_t generation_ = 0;
    std::vector<std::function<void()>> cancels_;
    std::string html_;
    std::string pageAddress_;
    std::map<std::string, std::string> styleSheets_;
    int styleSheetRounds_ = 0;
    std::size_t pendingFetches_ = 0;

    std::shared_ptr<HtmlDocument> document_;
    bool needsPageLayout_ = false;
    double laidOutWidth_ = -1;
    double pageScale_ = 1;
};

}  // namespace platform::ui
