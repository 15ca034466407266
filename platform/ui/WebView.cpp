#include "platform/ui/WebView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace platform::ui {

namespace {

struct FetcherSlot {
    std::mutex mutex;
    WebView::PageFetcher fetcher;
};
FetcherSlot& fetcherSlot() { return Environment::current().get<FetcherSlot>(); }

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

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

std::string decodeEntities(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const auto semi = s.find(';', i);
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
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
                if (d < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            }
            if (!ok) {
                out += s.substr(i, semi - i + 1);
            } else {
                appendUtf8(out, cp);
            }
        } else {
            out += s.substr(i, semi - i + 1);
        }
        i = semi;
    }
    return out;
}

// Collapses runs of white space to one blank; keeps line breaks (one at most in a row).
std::string collapse(const std::string& s) {
    std::string out;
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

}  // namespace

void WebView::setPageFetcher(PageFetcher fetcher) {
    auto& slot = fetcherSlot();
    std::lock_guard lock(slot.mutex);
    slot.fetcher = std::move(fetcher);
}

bool WebView::hasPageFetcher() {
    auto& slot = fetcherSlot();
    std::lock_guard lock(slot.mutex);
    return static_cast<bool>(slot.fetcher);
}

WebView::WebView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::white());
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    label_ = std::make_shared<Label>();
    label_->setNumberOfLines(0);
    label_->setFont(Font::systemFont(14));
    label_->setVerticalAlignment(LabelVerticalAlignment::Top);
}

WebView::~WebView() {
    if (cancel_) cancel_();
}

void WebView::build() {
    if (scrollView_->superview().get() == this || weak_from_this().expired()) return;
    addSubview(scrollView_);
    scrollView_->addSubview(label_);
}

void WebView::didMoveToSuperview() { build(); }

std::shared_ptr<ScrollView> WebView::scrollView() {
    build();
    return scrollView_;
}

bool WebView::loadRequest(const std::string& urlText) {
    if (!Application::isValidURL(urlText)) return false;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate_.lock(); d && !d->shouldStartLoadWithRequest(*this, urlText)) return false;
    stopLoading();
    requestURL_ = urlText;
    baseURL_ = urlText;
    history_.push_back(urlText);
    if (auto d = delegate_.lock()) d->webViewDidStartLoad(*this);
    PageFetcher fetcher;
    {
        auto& slot = fetcherSlot();
        std::lock_guard lock(slot.mutex);
        fetcher = slot.fetcher;
    }
    if (!fetcher) return true;  // no network here: the request is only recorded
    const std::uint64_t generation = ++generation_;
    std::weak_ptr<WebView> weakSelf = std::static_pointer_cast<WebView>(keepAlive);
    auto answered = std::make_shared<bool>(false);
    auto cancel = fetcher(urlText, [weakSelf, generation, answered](std::optional<std::string> body,
                                                                    std::optional<platform::Error> error) {
        *answered = true;
        auto self = weakSelf.lock();
        if (!self || self->generation_ != generation) return;
        self->cancel_ = nullptr;
        if (body) {
            self->show(*body);
            if (auto d = self->delegate_.lock()) d->webViewDidFinishLoad(*self);
        } else if (auto d = self->delegate_.lock()) {
            d->didFailLoadWithError(*self, error.value_or(platform::Error("WebView", -1, "load failed")));
        }
    });
    // A fetcher may answer at once; otherwise the load is under way until it answers.
    if (!*answered && generation_ == generation) cancel_ = cancel ? cancel : std::function<void()>([] {});
    return true;
}

void WebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) {
    stopLoading();
    baseURL_ = baseURL;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate_.lock()) d->webViewDidStartLoad(*this);
    show(html);
    if (auto d = delegate_.lock()) d->webViewDidFinishLoad(*this);
}

void WebView::stopLoading() {
    ++generation_;
    if (cancel_) {
        auto cancel = std::move(cancel_);
        cancel_ = nullptr;
        cancel();
    }
}

void WebView::reload() {
    if (requestURL_) {
        const std::string url = *requestURL_;
        history_.pop_back();
        loadRequest(url);
    }
}

void WebView::show(const std::string& html) {
    title_ = titleOfHTML(html);
    text_ = visibleTextOfHTML(html);
    label_->setText(text_);
    setNeedsLayout();
}

std::string WebView::titleOfHTML(const std::string& html) {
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
        if (close == std::string::npos) break;
        std::string tag = low.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.erase(0, 1);
        const auto nameEnd = tag.find_first_of(" \t\r\n/");
        const std::string name = tag.substr(0, nameEnd);
        if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
            const auto end = low.find("</" + name, close);
            if (end == std::string::npos) break;
            i = low.find('>', end);
            if (i == std::string::npos) break;
            ++i;
            continue;
        }
        if (name == "!--") {
            const auto end = html.find("-->", i);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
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
    const double width = std::max(0.0, b.width() - 16);
    const Size s = label_->sizeThatFits({width, 100000});
    label_->setFrame(Rect(8, 8, width, s.height));
    scrollView_->setContentSize({b.width(), s.height + 16});
}

std::optional<std::string> WebView::displayedText() const {
    if (title_.empty() && text_.empty()) return std::nullopt;
    return text_;
}

}  // namespace platform::ui
