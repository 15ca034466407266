/*
 * Loads a page into a scroll view and reports on it to a delegate. loadRequest and loadHTMLString
 * lead to pageArrived, which keeps the HTML, title and text; buildDocument then parses it with
 * HtmlDocument, fetches missing style sheets in rounds and parses again after each round, and
 * loadImages fetches pictures until imageArrived counts the last one down to finishLoad. Each load
 * captures generation_, and stopLoading raises it, so callbacks of an older load return without
 * effect; cancels_ keeps the cancel functions of fetches in flight. Fetchers live in one
 * mutex-guarded slot per Environment, shared by every web view there. layoutSubviews sizes the
 * page view from the document's layout, and taps reported by WebPageView in page points go through
 * tapped to followLink.
 */
#include "platform/web/WebView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/net/URLEncoding.h"
#include "platform/web/HtmlDocument.h"
#include "platform/ui/graphics/Image.h"
#include "platform/web/URLResolver.h"
#include "platform/web/WebPageView.h"
#include "platform/web/WebViewLoadPolicy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

namespace platform::ui {

namespace {

// The page and picture fetchers for every web view of one Environment; the mutex is held only to
// replace or copy a fetcher, so a fetcher is never called with it held.
struct WebViewFetcherSlot {
    std::mutex mutex;
    WebView::PageFetcher fetcher;
    WebView::ImageFetcher imageFetcher;
};
// The slot that Environment::current() keeps for this type, so fetchers set in one environment are
// used by the web views of that environment.
WebViewFetcherSlot& fetcherSlot() { return Environment::current().get<WebViewFetcherSlot>(); }

std::string lower(std::string s) {
    // The cast to unsigned char keeps bytes above 0x7F out of the negative range that std::tolower
    // does not accept; the length is unchanged, so positions found in the result are valid in the
    // input.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Encodes one code point as one to four UTF-8 bytes; 0, surrogates and values above 0x10FFFF add
// nothing. Example: 233 (U+00E9) is below 0x800, giving 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Replaces the five XML entities, nbsp (as a plain blank) and numeric references; any other name
// is copied as written, entity and all.
std::string decodeEntities(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const auto semi = s.find(';', i);
        // An '&' with no ';' within ten characters is copied as an ordinary character, so prose
        // like "fish & chips; more" is not swallowed up to a far semicolon.
        if (semi == std::string::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        const std::string name = s.substr(i + 1, semi - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos" || name == "#39") out += '\'';
        else if (name == "nbsp") out += ' ';
        else if (name.size() > 1 && name[0] == '#') {
            // "&#x41;" takes the hex path with digits "41" and gives 65, 'A'; "&#65;" gives the
            // same through the decimal path.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
                // Stopping once the value passes 0x10FFFF keeps the multiplication from growing
                // without bound on long digit runs; a value that only passes the limit with its
                // last digit, such as 1114112, keeps ok true and appendUtf8 then adds nothing.
                if (d < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            }
            // A malformed numeric reference, such as "&#xZZ;" or "&#;", is copied back as written,
            // semicolon included.
            if (!ok) {
                out += s.substr(i, semi - i + 1);
            } else {
                appendUtf8(out, cp);
            }
        } else {
            out += s.substr(i, semi - i + 1);
        }
        // The loop's ++i then resumes just after the ';'.
        i = semi;
    }
    return out;
}

// Collapses runs of white space to one blank; keeps line breaks (one at most in a row).
std::string collapse(const std::string& s) {
    std::string out;
    // Blanks and line breaks are only remembered and written before the next visible character, so
    // leading and trailing white space disappears. Example: " a \n\n b " gives "a\nb". A line
    // break clears a pending blank, and '\n' is tested before isspace because it is white space
    // too.
    bool space = false, newline = false;
    for (char c : s) {
        if (c == '\n') {
            newline = true;
            space = false;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
        } else {
            if (newline && !out.empty()) out += '\n';
            else if (space && !out.empty() && out.back() != '\n') out += ' ';
            newline = space = false;
            out += c;
        }
    }
    return out;
}

// The pixel size a PNG or JPEG declares in its header, read before anything is decoded.
std::optional<std::pair<long long, long long>> declaredPixelSize(const std::string& bytes) {
    // Returns (width, height). PNG needs at least 24 bytes so the big-endian reads at 16 and 20
    // stay inside; JPEG is walked segment by segment from offset 2 until a frame header.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto big = [&](std::size_t i, int count) {
        long long v = 0;
        // Reads `count` bytes at i as one big-endian number.
        for (int k = 0; k < count; ++k) v = (v << 8) | byte(i + static_cast<std::size_t>(k));
        return v;
    };
    static const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() >= 24 && bytes.compare(0, 8, pngSignature) == 0) return std::make_pair(big(16, 4), big(20, 4));
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
    // Keeping i + 9 below the size makes every read below, up to i + 8 for a frame header, stay
    // inside the bytes.
    while (i + 9 < bytes.size()) {
        if (byte(i) != 0xFF) return std::nullopt;
        const unsigned marker = byte(i + 1);
        // A run of 0xFF bytes before a marker is padding and is stepped over one byte at a time.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Frame headers store the height at i + 5 and the width at i + 7, hence the swapped order
        // in the pair.
        if (frame) return std::make_pair(big(i + 7, 2), big(i + 5, 2));
        // These markers carry no length field, so only the two marker bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes: a segment at i = 2 with length 16 moves i to 20.
        i += 2 + static_cast<std::size_t>(big(i + 2, 2));
    }
    return std::nullopt;
}

}  // namespace

// Affects every web view of this environment, including loads that start after the call.
void WebView::setPageFetcher(PageFetcher fetcher) {
    auto& slot = fetcherSlot();
    std::lock_guard lock(slot.mutex);
    slot.fetcher = std::move(fetcher);
}

void WebView::setImageFetcher(ImageFetcher fetcher) {
    auto& slot = fetcherSlot();
    std::lock_guard lock(slot.mutex);
    slot.imageFetcher = std::move(fetcher);
}

bool WebView::hasPageFetcher() {
    auto& slot = fetcherSlot();
    std::lock_guard lock(slot.mutex);
    return static_cast<bool>(slot.fetcher);
}

// The page view is created but not attached: build() attaches it once this view is owned by a
// shared pointer, which its tap handler needs.
WebView::WebView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::white());
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    pageView_ = WebPageView::create();
}

// Runs the cancel functions of fetches still in flight and raises the generation.
WebView::~WebView() { stopLoading(); }

void WebView::build() {
    // Returns when already built, or when no shared pointer owns this view yet, since
    // shared_from_this below would then fail.
    if (scrollView_->superview().get() == this || weak_from_this().expired()) return;
    addSubview(scrollView_);
    scrollView_->addSubview(pageView_);
    std::weak_ptr<WebView> weakSelf = std::static_pointer_cast<WebView>(shared_from_this());
    // A weak capture: pageView_ belongs to this view and owns the handler, so a strong one would
    // keep both alive.
    pageView_->setTapHandler([weakSelf](Point point) {
        if (auto self = weakSelf.lock()) self->tapped(point);
    });
}

void WebView::didMoveToSuperview() { build(); }

// Building first hands the caller a scroll view that is already in this view.
std::shared_ptr<ScrollView> WebView::scrollView() {
    build();
    return scrollView_;
}

void WebView::setScalesPageToFit(bool scales) {
    // Only a change marks the page for layout again.
    if (scales == scalesPageToFit_) return;
    scalesPageToFit_ = scales;
    needsPageLayout_ = true;
    setNeedsLayout();
}

bool WebView::loadRequest(const std::string& urlText) {
    if (!Application::isValidURL(urlText)) return false;
    const WebLoad load = WebViewLoadPolicy::decide(urlText);
    if (load != WebLoad::Network && load != WebLoad::BundleFile) {
        Log::write("WebView: the address " + urlText + " is not loaded");
        return false;
    }
    // Holds this view alive across the delegate calls below, which may drop the last other owner.
    auto keepAlive = weak_from_this().lock();
    // The delegate can refuse before anything of the current load changes.
    if (auto d = delegate_.lock(); d && !d->shouldStartLoadWithRequest(*this, urlText)) return false;
    // Stopping first raises the generation, so callbacks of the previous load are ignored from
    // here on.
    stopLoading();
    requestURL_ = urlText;
    baseURL_ = urlText;
    history_.push_back(urlText);
    if (auto d = delegate_.lock()) d->webViewDidStartLoad(*this);
    loading_ = true;
    const std::uint64_t generation = generation_;
    // Built from keepAlive: for a view owned by no shared pointer the pointer is empty and the
    // completion returns at once.
    std::weak_ptr<WebView> weakSelf = std::static_pointer_cast<WebView>(keepAlive);
    // For bundle files fetch calls the completion before it returns, so pageArrived, and possibly
    // finishLoad, have already run when it comes back.
    const bool started = fetch(urlText, kMaxPageBytes, [weakSelf, generation, urlText](
                                                           std::optional<std::string> body,
                                                           std::optional<platform::Error> error) {
        auto self = weakSelf.lock();
        if (!self || self->generation_ != generation) return;
        if (body) {
            self->pageArrived(std::move(*body), urlText);
        } else {
            self->failLoad(error.value_or(platform::Error("WebView", -1, "load failed")));
        }
    });
    // No network here: the request is only recorded.
    if (!started) loading_ = false;
    return true;
}

// Leaves requestURL_ and history_ as they were; with no base the page's address is "about:blank".
void WebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) {
    auto keepAlive = weak_from_this().lock();
    stopLoading();
    baseURL_ = baseURL;
    if (auto d = delegate_.lock()) d->webViewDidStartLoad(*this);
    // Set before pageArrived, since finishLoad reports only while loading_ is true.
    loading_ = true;
    pageArrived(html, baseURL.value_or("about:blank"));
}

void WebView::stopLoading() {
    // Every callback compares the generation it captured with this one, so raising it disowns all
    // callbacks of the load.
    ++generation_;
    loading_ = false;
    pendingFetches_ = 0;
    // The list is moved to a local and emptied before its functions run, so cancels_ is empty
    // while they run.
    auto cancels = std::move(cancels_);
    cancels_.clear();
    for (auto& cancel : cancels) {
        if (cancel) cancel();
    }
}

// The last history entry is removed first, since loadRequest records the URL again.
void WebView::reload() {
    if (requestURL_) {
        const std::string url = *requestURL_;
        history_.pop_back();
        loadRequest(url);
    }
}

bool WebView::fetch(const std::string& url, std::size_t maxBytes, BodyCompletion completion) {
    const WebLoad load = WebViewLoadPolicy::decide(url);
    // Bundle files are read at once and the completion runs before fetch returns; the result is
    // true even when the file cannot be read.
    if (load == WebLoad::BundleFile) {
        const auto path = URLResolver::filePath(url);
        std::optional<std::string> body = path ? FileManager::readFile(*path) : std::nullopt;
        if (!body) {
            completion(std::nullopt, platform::Error("WebView", -1100, "The file " + url + " could not be read"));
        } else if (body->size() > maxBytes) {
            completion(std::nullopt, platform::Error("WebView", -1103, "The file " + url + " is too large"));
        } else {
            completion(std::move(body), std::nullopt);
        }
        return true;
    }
    if (load != WebLoad::Network) {
        Log::write("WebView: " + url + " is not fetched");
        return false;
    }
    // The fetcher is copied under the lock and called after it is released.
    PageFetcher fetcher;
    {
        auto& slot = fetcherSlot();
        std::lock_guard lock(slot.mutex);
        fetcher = slot.fetcher;
    }
    if (!fetcher) return false;
    // The wrapper turns a body over maxBytes into an error, so the completion never gets one.
    auto cancel = fetcher(url, [url, maxBytes, completion](std::optional<std::string> body,
                                                          std::optional<platform::Error> error) {
        if (body && body->size() > maxBytes) {
            completion(std::nullopt, platform::Error("WebView", -1103, "The answer of " + url + " is too large"));
            return;
        }
        completion(std::move(body), std::move(error));
    });
    // Kept so stopLoading can cancel the fetch.
    if (cancel) cancels_.push_back(std::move(cancel));
    return true;
}

void WebView::pageArrived(std::string html, const std::string& address) {
    // HTML given to loadHTMLString passes through no fetch limit, so it is cut here as well.
    if (html.size() > kMaxPageBytes) {
        Log::write("WebView: the page " + address + " has " + std::to_string(html.size()) +
                   " bytes; only the first " + std::to_string(kMaxPageBytes) + " are shown");
        html.resize(kMaxPageBytes);
    }
    // A first title from the raw text; buildDocument replaces it with the document's own when that
    // is not empty.
    title_ = titleOfHTML(html);
    text_ = visibleTextOfHTML(html);
    html_ = std::move(html);
    pageAddress_ = address;
    // Style sheets and rounds belong to one page and start again with each.
    styleSheets_.clear();
    styleSheetRounds_ = 0;
    // A new page shows from its top.
    scrollView_->setContentOffset({0, 0});
    buildDocument();
}

// Runs once when the page arrives and again each time a round of style sheets has arrived.
void WebView::buildDocument() {
    document_ = std::make_shared<HtmlDocument>(html_, pageAddress_, styleSheets_);
    if (!document_->title().empty()) title_ = document_->title();
    pageView_->setDocument(document_);
    needsPageLayout_ = true;
    setNeedsLayout();

    // Linked style sheets (and those they import) are fetched, then the page is parsed again with them.
    std::vector<std::string> missing;
    for (const auto& url : document_->missingStyleSheets()) {
        // Every sheet asked for has a key in styleSheets_, even one that failed, so it is never
        // fetched twice.
        if (!styleSheets_.count(url)) missing.push_back(url);
    }
    // At most three rounds, so sheets that import sheets in a chain stop after the third level and
    // the page goes on to its pictures.
    constexpr int kMaxStyleSheetRounds = 3;
    if (missing.empty() || styleSheetRounds_ >= kMaxStyleSheetRounds) {
        loadImages();
        return;
    }
    // A web view owned by no shared pointer cannot be called back: it shows the page as it stands.
    std::weak_ptr<WebView> weakSelf = std::static_pointer_cast<WebView>(weak_from_this().lock());
    // Here the load finishes without loading pictures.
    if (weakSelf.expired()) {
        finishLoad();
        return;
    }
    ++styleSheetRounds_;
    const std::uint64_t generation = generation_;
    // Set before the loop because bundle files complete inside fetch and count down while the loop
    // is still running.
    pendingFetches_ = missing.size();
    for (const auto& url : missing) {
        // operator[] adds an empty entry, marking the sheet as asked for.
        styleSheets_[url];  // asked for once, whatever comes of it
        auto arrived = [weakSelf, generation, url](std::optional<std::string> body,
                                                   std::optional<platform::Error> error) {
            auto self = weakSelf.lock();
            if (!self || self->generation_ != generation) return;
            if (body) {
                self->styleSheets_[url] = std::move(*body);
            } else {
                Log::write("WebView: the style sheet " + url + " was not loaded: " +
                           (error ? error->localizedDescription : std::string("unknown error")));
            }
            // The last sheet of the round to arrive parses the page again with every sheet in
            // hand.
            if (self->pendingFetches_ > 0 && --self->pendingFetches_ == 0) self->buildDocument();
        };
        // A refused fetch counts as arrived, so the count still reaches zero.
        if (!fetch(url, kMaxStyleSheetBytes, arrived)) arrived(std::nullopt, std::nullopt);
        // A completion run inside fetch may have stopped or replaced this load; the remaining
        // addresses then belong to no load.
        if (generation_ != generation) return;
    }
}

void WebView::loadImages() {
    // Bundle files and addresses without an image fetcher go through fetch and decodeImage;
    // network addresses use the image fetcher when one is installed.
    const std::vector<std::string> urls = document_->imageURLs();
    if (urls.empty()) {
        finishLoad();
        return;
    }
    std::weak_ptr<WebView> weakSelf = std::static_pointer_cast<WebView>(weak_from_this().lock());
    if (weakSelf.expired()) {
        finishLoad();
        return;
    }
    const std::uint64_t generation = generation_;
    ImageFetcher imageFetcher;
    {
        auto& slot = fetcherSlot();
        std::lock_guard lock(slot.mutex);
        imageFetcher = slot.imageFetcher;
    }
    // Set before the loop, for the same reason as in buildDocument: completions may run during it.
    pendingFetches_ = urls.size();
    for (const auto& url : urls) {
        if (imageFetcher && WebViewLoadPolicy::decide(url) == WebLoad::Network) {
            auto cancel = imageFetcher(url, [weakSelf, generation, url](std::shared_ptr<Image> image) {
                auto self = weakSelf.lock();
                if (!self || self->generation_ != generation) return;
                if (!image) Log::write("WebView: the picture " + url + " was not loaded");
                self->imageArrived(url, std::move(image));
            });
            if (generation_ != generation) return;
            if (cancel) cancels_.push_back(std::move(cancel));
            continue;
        }
        auto arrived = [weakSelf, generation, url](std::optional<std::string> body,
                                                   std::optional<platform::Error> error) {
            auto self = weakSelf.lock();
            if (!self || self->generation_ != generation) return;
            std::shared_ptr<Image> image;
            if (body) {
                image = self->decodeImage(url, *body);
            } else if (error) {
                Log::write("WebView: the picture " + url + " was not loaded: " + error->localizedDescription);
            }
            self->imageArrived(url, std::move(image));
        };
        if (!fetch(url, kMaxImageBytes, arrived)) arrived(std::nullopt, std::nullopt);
        if (generation_ != generation) return;
    }
}

// Each arrival counts down, with or without a picture; the last one finishes the load.
void WebView::imageArrived(const std::string& url, std::shared_ptr<Image> image) {
    if (image) {
        document_->setImage(url, std::move(image));
        needsPageLayout_ = true;
        setNeedsLayout();
    }
    if (pendingFetches_ > 0 && --pendingFetches_ == 0) finishLoad();
}

std::shared_ptr<Image> WebView::decodeImage(const std::string& url, const std::string& bytes) const {
    const auto declared = declaredPixelSize(bytes);
    // Judged from the header alone, so oversized bytes or an unknown format are rejected before
    // any decoding.
    if (!declared || bytes.size() > kMaxImageBytes) {
        Log::write("WebView: the picture " + url + " is no PNG or JPEG picture");
        return nullptr;
    }
    const auto [width, height] = *declared;
    // 4096 x 4096 = 16,777,216 pixels passes; 5000 x 4000 = 20,000,000 is refused.
    if (width * height > kMaxImagePixels) {
        Log::write("WebView: the picture " + url + " has " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels, more than " + std::to_string(kMaxImagePixels) + "; it is not shown");
        return nullptr;
    }
    // Pictures of the bundle named "@2x" have two pixels to the point, like the bundle's other images.
    const std::string path = URLResolver::withoutFragment(url);
    // Only "file:" addresses are read as having two pixels per point; a network "@2x" picture
    // keeps one.
    const bool doubled = URLResolver::scheme(url) == "file" && path.find("@2x.") != std::string::npos;
    auto image = Image::fromData(std::string_view(bytes), doubled ? 2 : 1);
    if (!image) Log::write("WebView: the picture " + url + " could not be decoded");
    return image;
}

void WebView::finishLoad() {
    // Returns when the load is already over, so the delegate hears of each finish only once.
    if (!loading_) return;
    loading_ = false;
    // The fetches are complete, so their cancel functions are dropped without being run.
    cancels_.clear();
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate_.lock()) d->webViewDidFinishLoad(*this);
}

// Unlike finishLoad it has no guard on loading_.
void WebView::failLoad(const platform::Error& error) {
    loading_ = false;
    cancels_.clear();
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate_.lock()) d->didFailLoadWithError(*this, error);
}

void WebView::tapped(Point pagePoint) {
    if (!document_) return;
    if (auto link = document_->linkAt(pagePoint)) followLink(*link);
}

void WebView::followLink(const std::string& url) {
    // The shown document's base address is preferred; before the first page the load's base is
    // used.
    const std::string address = URLResolver::resolve(document_ ? document_->baseURL() : baseURL_.value_or(""), url);
    const WebLoad load = WebViewLoadPolicy::decide(address);
    if (load == WebLoad::Network || load == WebLoad::BundleFile) {
        // A link into the page itself scrolls to its target instead of loading the page again.
        const std::string current = requestURL_.value_or(document_ ? document_->baseURL() : std::string());
        const auto hash = address.find('#');
        // Example: on "page.html" a link to "page.html#intro" only scrolls to "intro".
        if (hash != std::string::npos && !current.empty() &&
            URLResolver::withoutFragment(address) == URLResolver::withoutFragment(current)) {
            scrollToFragment(address.substr(hash + 1));
            return;
        }
        loadRequest(address);
        return;
    }
    // Opener links ask the delegate too, then go to the application's URL opener.
    if (load == WebLoad::Opener) {
        auto keepAlive = weak_from_this().lock();
        if (auto d = delegate_.lock(); d && !d->shouldStartLoadWithRequest(*this, address)) return;
        Application::shared().openURL(address);
        return;
    }
    Log::write("WebView: the link " + address + " is not followed");
}

void WebView::scrollToFragment(const std::string& fragment) {
    if (!document_) return;
    // Layout is brought up to date first so the boxes found below match the page as drawn.
    layoutIfNeeded();
    // The element with that id, else a named anchor, for the fragment as written and then percent-decoded (a link
    // to "#%E8%A7%84%E5%88%99" reaches id="规则"); "#" and "#top" without such an element mean the top.
    const std::string decoded = net::URLEncoding::percentDecode(fragment);
    std::vector<std::string> names{fragment};
    if (decoded != fragment) names.push_back(decoded);
    std::optional<Rect> target;
    for (const std::string& name : names) {
        // Names with a quote, backslash or control character are skipped, since they would break
        // out of the selector's quoted value.
        const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
        if (name.empty() || !plain) continue;
        for (const std::string& selector : {"[id=\"" + name + "\"]", "a[name=\"" + name + "\"]"}) {
            if (const auto boxes = document_->boxesOf(selector); !boxes.empty()) {
                target = boxes.front();
                break;
            }
        }
        if (target) break;
    }
    // An unmatched fragment scrolls only when it is empty or, in any case, "top"; any other name
    // leaves the offset as it is.
    if (!target && !fragment.empty() && lower(decoded) != "top") return;
    // Page points times pageScale_ give the offset in view points.
    const double y = target ? target->y() * pageScale_ : 0;
    const Point least = scrollView_->minContentOffset();
    const Point most = scrollView_->maxContentOffset();
    // When the content is shorter than the view, the upper end falls below the lower; std::max
    // keeps the bounds in the order std::clamp needs.
    scrollView_->setContentOffset({scrollView_->contentOffset().x, std::clamp(y, least.y, std::max(least.y, most.y))});
}

std::string WebView::titleOfHTML(const std::string& html) {
    // Tags are found in a lowercased copy; the title's text is taken from the original, keeping
    // its case. An unclosed title runs to the end: "<TITLE>A &amp; B</TITLE>" gives "A & B".
    const std::string low = lower(html);
    const auto open = low.find("<title");
    if (open == std::string::npos) return {};
    const auto start = low.find('>', open);
    if (start == std::string::npos) return {};
    const auto end = low.find("</title", start);
    return collapse(decodeEntities(html.substr(start + 1, (end == std::string::npos ? html.size() : end) - start - 1)));
}

std::string WebView::visibleTextOfHTML(const std::string& html) {
    const std::string low = lower(html);
    std::string raw;
    std::size_t i = 0;
    // Text inside <body> when there is one.
    if (auto body = low.find("<body"); body != std::string::npos) i = body;
    while (i < html.size()) {
        if (html[i] != '<') {
            raw += html[i++];
            continue;
        }
        const auto close = html.find('>', i);
        // A '<' with no later '>' ends the text there.
        if (close == std::string::npos) break;
        std::string tag = low.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.erase(0, 1);
        const auto nameEnd = tag.find_first_of(" \t\r\n/");
        const std::string name = tag.substr(0, nameEnd);
        // The content of these elements is skipped up to their closing tag; with no closing tag
        // the rest of the text is dropped.
        if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
            const auto end = low.find("</" + name, close);
            if (end == std::string::npos) break;
            i = low.find('>', end);
            if (i == std::string::npos) break;
            ++i;
            continue;
        }
        // Matches a comment whose "<!--" is followed by white space or '/'; the text up to the
        // next "-->" is skipped.
        if (name == "!--") {
            const auto end = html.find("-->", i);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        // Opening and closing tags of these elements both add a line break; collapse keeps at most
        // one in a row.
        static const char* blocks[] = {"p", "br", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr", "ul", "ol",
                                       "table", "section", "article", "header", "footer"};
        if (std::find_if(std::begin(blocks), std::end(blocks), [&](const char* b) { return name == b; }) !=
            std::end(blocks))
            raw += '\n';
        i = close + 1;
    }
    return collapse(decodeEntities(raw));
}

void WebView::layoutSubviews() {
    build();
    const Rect b = bounds();
    scrollView_->setFrame(Rect(0, 0, b.width(), b.height()));
    // Layout runs again only when marked or when the width changes; a change of height alone keeps
    // the current layout.
    if (b.width() > 0 && (needsPageLayout_ || b.width() != laidOutWidth_)) layoutPage();
}

void WebView::layoutPage() {
    const Rect b = bounds();
    needsPageLayout_ = false;
    laidOutWidth_ = b.width();
    if (!document_) {
        pageView_->setFrame(Rect(0, 0, b.width(), 0));
        scrollView_->setContentSize({b.width(), 0});
        return;
    }
    const Size page = document_->layout(b.width(), b.height());
    // Example: a 1200-point page in a 400-point view with scaling on gets 1/3 and a 400-point
    // width; with it off the width is 1200 and the page scrolls sideways.
    pageScale_ = scalesPageToFit_ && page.width > b.width() ? b.width() / page.width : 1;
    pageView_->setScale(pageScale_);
    const double width = std::max(b.width(), page.width * pageScale_);
    double height = page.height * pageScale_;
    if (height > kMaxContentHeight) {
        Log::write("WebView: the page is " + std::to_string(static_cast<long long>(height)) +
                   " points tall; it is cut off at " + std::to_string(static_cast<long long>(kMaxContentHeight)));
        height = kMaxContentHeight;
    }
    pageView_->setFrame(Rect(0, 0, width, height));
    scrollView_->setContentSize({width, height});
    // A page that became shorter (or narrower) keeps the offset inside its ends.
    const Point offset = scrollView_->contentOffset();
    const Point most = scrollView_->maxContentOffset();
    const Point least = scrollView_->minContentOffset();
    const Point kept{std::clamp(offset.x, least.x, std::max(least.x, most.x)),
                     std::clamp(offset.y, least.y, std::max(least.y, most.y))};
    // The offset is set only when clamping changed it.
    if (kept.x != offset.x || kept.y != offset.y) scrollView_->setContentOffset(kept);
}

std::vector<Rect> WebView::framesOfElements(const std::string& selector) {
    layoutIfNeeded();
    std::vector<Rect> frames;
    if (!document_) return frames;
    const Point offset = scrollView_->contentOffset();
    // Page boxes are scaled to view points and shifted by the scroll offset: y 300 at scale 0.5
    // with offset 100 gives 50.
    for (const Rect& box : document_->boxesOf(selector)) {
        frames.emplace_back(box.x() * pageScale_ - offset.x, box.y() * pageScale_ - offset.y,
                            box.width() * pageScale_, box.height() * pageScale_);
    }
    return frames;
}

std::optional<std::string> WebView::displayedText() const {
    // A page with a title but no visible text gives an empty text rather than none.
    if (title_.empty() && text_.empty()) return std::nullopt;
    return text_;
}

}  // namespace platform::ui
