// The web view's pages through the HTML engine, driven as a person would: elements laid out in order and at
// their sizes, wide pages scaled to fit, links tapped, relative addresses resolved, failures reported, bundled
// pages loaded with their base address, and hostile pages bounded.

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/web/HtmlDocument.h"
#include "platform/web/HtmlSanitizer.h"
#include "platform/web/URLResolver.h"
#include "platform/web/WebView.h"
#include "server/StandInServer.h"
#include "tests/support/ControlTestFixture.h"
#include "tests/platform/ui/RecordingPainter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform::ui;

class WebRecorder : public WebViewDelegate {
public:
    std::vector<std::string> events;
    bool allow = true;
    bool shouldStartLoadWithRequest(WebView&, const std::string& url) override {
        events.push_back("should:" + url);
        return allow;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(WebView&, const platform::Error&) override { events.push_back("fail"); }
};

class WebViewPageTest : public testsupport::ControlTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ControlTestFixture::SetUp());
        ASSERT_TRUE(server.start());
        web = std::make_shared<WebView>(Rect(0, 20, 320, 548));
        web->setScalesPageToFit(true);
        web->setDelegate(recorder);
        rootView()->addSubview(web);
    }
    void TearDown() override { server.stop(); }

    std::string base() const { return server.baseUrl() + "details/"; }
    // Waits for the load (and the pictures and style sheets of its page) to settle.
    void settle() {
        ASSERT_TRUE(driver.waitForNetwork([&] { return !web->isLoading(); }));
        driver.runPending();
        driver.keyWindow()->layoutIfNeeded();
    }
    Rect only(const std::string& selector) {
        const auto frames = web->framesOfElements(selector);
        EXPECT_EQ(frames.size(), 1u) << selector;
        return frames.empty() ? Rect() : frames.front();
    }
    // Scrolls the element into view and taps its middle.
    void tapElement(const std::string& selector) {
        Rect frame = only(selector);
        web->scrollView()->setContentOffset({0, std::max(0.0, frame.y() - 100)});
        frame = only(selector);
        driver.tap(Point{frame.midX() + 0, frame.midY() + 20});
        driver.runPending();
    }

    void followLinkAndSettle(const std::string& link) {
        web->followLink(link);
        driver.runPending();
        driver.keyWindow()->layoutIfNeeded();
    }

    server::StandInServer server;
    std::shared_ptr<WebView> web;
    std::shared_ptr<WebRecorder> recorder = std::make_shared<WebRecorder>();
};

TEST_F(WebViewPageTest, EachElementLaysOutInOrderAtItsSize) {
    web->loadHTMLString("<html><head><title>元素</title></head><body style=\"margin:0\">"
                        "<h1>标题</h1><p>第一段文字。</p>"
                        "<ul><li>甲</li><li>乙</li></ul>"
                        "<table><tr><td>左格</td><td>右格</td></tr></table>"
                        "<img src=\"../images/store.png\"><p><a href=\"activity.html\">下一页</a></p></body></html>",
                        base());
    settle();
    EXPECT_EQ(web->pageTitle(), "元素");
    const Rect heading = only("h1"), paragraph = web->framesOfElements("p").front();
    EXPECT_LE(heading.maxY(), paragraph.y());
    EXPECT_GT(heading.height(), paragraph.height());  // 2em against 1em
    EXPECT_EQ(heading.width(), 320);

    const auto items = web->framesOfElements("li");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_LE(items[0].maxY(), items[1].y());
    EXPECT_GT(items[0].x(), 0);  // indented under its bullet

    const auto cells = web->framesOfElements("td");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].y(), cells[1].y());
    EXPECT_LE(cells[0].maxX(), cells[1].x());
    EXPECT_GE(cells[0].y(), items[1].maxY());

    // The picture's relative address resolves against the page's; it shows at its own size (120 x 120).
    EXPECT_EQ(web->document()->imageURLs(), std::vector<std::string>{server.baseUrl() + "images/store.png"});
    const Rect picture = only("img");
    EXPECT_EQ(picture.size, (Size{120, 120}));
    EXPECT_GE(picture.y(), cells[0].maxY());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(WebViewPageTest, APageWiderThanTheViewIsScaledToFitWhenAsked) {
    struct Case {
        bool scales;
        double scale;
        double pictureWidth;
        double contentWidth;
    };
    for (const Case c : {Case{true, 0.5, 320, 320}, Case{false, 1, 640, 640}}) {
        web->setScalesPageToFit(c.scales);
        web->loadHTMLString("<body style=\"margin:0\"><p>宽图</p><img src=\"../images/ad/wide.jpg\"></body>", base());
        settle();
        EXPECT_DOUBLE_EQ(web->pageScale(), c.scale);
        const Rect picture = only("img");
        EXPECT_DOUBLE_EQ(picture.width(), c.pictureWidth);
        EXPECT_DOUBLE_EQ(picture.height(), c.pictureWidth / 2);
        EXPECT_DOUBLE_EQ(web->scrollView()->contentSize().width, c.contentWidth);
    }
}

TEST_F(WebViewPageTest, TheDetailsPageTakesItsStyleSheetAndItsPictureFitsTheWidth) {
    EXPECT_TRUE(web->loadRequest(base() + "box.html"));
    settle();
    EXPECT_EQ(web->pageTitle(), "老街味道小馆");
    EXPECT_TRUE(web->document()->missingStyleSheets().empty());
    // The linked style sheet caps pictures at the text width (15-point padding on each side).
    EXPECT_DOUBLE_EQ(web->pageScale(), 1);
    const Rect picture = only("img");
    EXPECT_DOUBLE_EQ(picture.x(), 15);
    EXPECT_DOUBLE_EQ(picture.width(), 290);
    EXPECT_NEAR(picture.height(), 145, 1);
    EXPECT_EQ(web->framesOfElements("li").size(), 3u);
    EXPECT_EQ(web->framesOfElements("th").size(), 3u);
    EXPECT_FALSE(driver.snapshot("web_view_details_page").empty());
}

TEST_F(WebViewPageTest, TappingALinkLoadsTheLinkedPageWhenTheDelegateAgrees) {
    web->loadRequest(base() + "box.html");
    settle();
    recorder->events.clear();
    tapElement("a[href=\"activity.html\"]");
    settle();
    EXPECT_EQ(web->requestURL(), base() + "activity.html");
    EXPECT_EQ(web->pageTitle(), "活动细则");
    // The new page shows from its top.
    EXPECT_EQ(web->scrollView()->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(only("h1").y(), 12 + 4);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should:" + base() + "activity.html", "start", "finish"}));
    EXPECT_EQ(web->framesOfElements("ol > li").size(), 3u);
    EXPECT_FALSE(driver.snapshot("web_view_activity_page").empty());

    // A delegate that refuses keeps the page.
    recorder->allow = false;
    recorder->events.clear();
    tapElement("a[href=\"box.html\"]");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"should:" + base() + "box.html"}));
    EXPECT_EQ(web->requestURL(), base() + "activity.html");
}

// A link into the page scrolls to its target (an id, else a named anchor; "#top" to the top), loads nothing and
// asks the delegate nothing; a percent-encoded target reaches its Chinese id; a target near the end stops at the
// page's end; an unknown one moves nothing.
TEST_F(WebViewPageTest, ALinkIntoThePageScrollsToItsTarget) {
    std::string html = "<body style=\"margin:0\"><p><a href=\"#rules\">细则</a> <a href=\"#legacy\">旧锚</a> "
                       "<a href=\"#nowhere\">无</a></p>"
                       "<a id=\"to-appendix\" style=\"display:block\" href=\"#%E9%99%84%E5%BD%95\">附录</a>";
    for (int i = 0; i < 40; ++i) html += "<p>第" + std::to_string(i) + "段说明文字。</p>";
    html += "<h2 id=\"rules\">活动细则</h2>";
    for (int i = 0; i < 40; ++i) html += "<p>细则" + std::to_string(i) + "。</p>";
    html += "<h3 id=\"附录\">附录</h3>";
    for (int i = 0; i < 40; ++i) html += "<p>附录" + std::to_string(i) + "。</p>";
    html += "<p><a name=\"legacy\">旧的锚点</a></p><p>末段</p><p><a href=\"#top\">回到顶部</a></p></body>";
    web->loadHTMLString(html, base() + "long.html");
    settle();
    recorder->events.clear();
    const auto offset = [&] { return web->scrollView()->contentOffset().y; };

    const double rulesY = only("#rules").y();
    tapElement("a[href=\"#rules\"]");
    driver.keyWindow()->layoutIfNeeded();
    EXPECT_NEAR(offset(), rulesY, 0.5);
    EXPECT_NEAR(only("#rules").y(), 0, 0.5);

    followLinkAndSettle("#nowhere");
    EXPECT_NEAR(only("#rules").y(), 0, 0.5);

    tapElement("#to-appendix");  // a percent-encoded target reaches its Chinese id
    driver.keyWindow()->layoutIfNeeded();
    EXPECT_NEAR(only("h3").y(), 0, 0.5);

    followLinkAndSettle("#legacy");  // near the end: as far as the page scrolls
    EXPECT_NEAR(offset(), web->scrollView()->maxContentOffset().y, 0.5);

    followLinkAndSettle("#top");
    EXPECT_EQ(offset(), 0);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(web->requestURL(), std::nullopt);
}

// Emphasis and italic elements are drawn in the slanted font, bold ones in bold, the rest upright.
TEST(HtmlDocumentTest, ItalicElementsAreDrawnInTheSlantedFont) {
    HtmlDocument page("<p>直立 <em>强调</em> <i>斜体</i> <b><i>粗斜</i></b> <cite>引用</cite></p>", "http://127.0.0.1/");
    page.layout(320, 480);
    uitest::RecordingPainter painter;
    page.draw(painter, Rect(0, 0, 320, 480));
    std::string upright, slanted;  // in drawing order, spaces left out (Chinese is drawn a character at a time)
    for (const auto& call : painter.texts)
        if (call.text != " ") (call.italic ? slanted : upright) += call.text;
    EXPECT_EQ(upright, "直立");
    EXPECT_EQ(slanted, "强调斜体粗斜引用");
}

// A numbered marker sits on its item's first baseline, whatever the line height.
TEST(HtmlDocumentTest, NumberedMarkersSitOnTheirItemsBaseline) {
    for (const std::string lineHeight : {"normal", "1.8", "30px", "29px", "31px"}) {
        SCOPED_TRACE(lineHeight);
        HtmlDocument page("<ol style=\"line-height:" + lineHeight + "\"><li>第一项</li><li>Second</li></ol>",
                          "http://127.0.0.1/");
        page.layout(320, 480);
        uitest::RecordingPainter painter;
        page.draw(painter, Rect(0, 0, 320, 480));
        std::map<std::string, double> baseline;
        for (const auto& call : painter.texts) baseline.emplace(call.text, call.baselineY);
        ASSERT_TRUE(baseline.count("1.") && baseline.count("第") && baseline.count("2.") && baseline.count("Second"));
        EXPECT_NEAR(baseline["1."], baseline["第"], 0.01);
        EXPECT_NEAR(baseline["2."], baseline["Second"], 0.01);
    }
}

TEST_F(WebViewPageTest, TelephoneLinksGoToTheApplicationsURLOpener) {
    web->loadRequest(base() + "box.html");
    settle();
    recorder->events.clear();
    tapElement("a[href^=\"tel:\"]");
    EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{"tel:028-85551234"});
    EXPECT_EQ(recorder->events, std::vector<std::string>{"should:tel:028-85551234"});
    EXPECT_EQ(web->requestURL(), base() + "box.html");
}

TEST_F(WebViewPageTest, APageThatFailsToLoadTellsTheDelegate) {
    for (const std::string& url : {base() + "missing.html", std::string("http://127.0.0.1:9/details/box.html")}) {
        recorder->events.clear();
        EXPECT_TRUE(web->loadRequest(url));
        settle();
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"should:" + url, "start", "fail"})) << url;
    }
    // A missing picture does not fail its page.
    recorder->events.clear();
    web->loadHTMLString("<p>图</p><img src=\"../images/none.png\">", base());
    settle();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(WebViewPageTest, TheUserAgreementLoadsFromTheBundleWithItsBaseAddress) {
    const auto path = platform::Bundle::main().pathForResource("zhuce", "html");
    ASSERT_TRUE(path);
    const auto html = platform::FileManager::readFile(*path);
    ASSERT_TRUE(html);
    const std::string baseURL = URLResolver::fileURL(platform::Bundle::main().resourcePath() + "/");
    web->loadHTMLString(*html, baseURL);
    settle();
    EXPECT_EQ(web->pageTitle(), "用户协议");
    EXPECT_EQ(web->baseURL(), baseURL);
    // The logo beside the page in the bundle: a picture at scale 2, shown at its size in points.
    EXPECT_EQ(web->document()->imageURLs(), std::vector<std::string>{baseURL + "Loading_logo@2x.png"});
    const auto logo = platform::ui::Image::named("Loading_logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(only("img.logo").size, logo->size());
    EXPECT_GE(web->framesOfElements("h2").size(), 5u);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_FALSE(driver.snapshot("web_view_user_agreement").empty());
}

TEST_F(WebViewPageTest, HostilePagesAreBoundedAndNeverStopTheApp) {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<div><span>";
    deep += "底";
    std::string tables;
    for (int i = 0; i < 3000; ++i) tables += "<table><tr><td>";
    std::string huge = "<p>" + std::string(WebView::kMaxPageBytes + 10, 'x') + "</p>";
    // A PNG header declaring 100000 x 100000 pixels.
    static const char kBomb[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
    const std::string bomb(kBomb, sizeof kBomb - 1);
    // The bomb lies among the bundle's files, the only files a page may show.
    const auto folder = std::filesystem::temp_directory_path() / ("web-view-bomb-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(platform::FileManager::writeFile((folder / "bomb.png").string(), bomb));
    const std::string resources = platform::Bundle::main().resourcePath();
    platform::Bundle::main().setResourcePath(folder.string());
    struct Case {
        std::string html;
        std::string base;
        std::string logged;
    };
    const Case cases[] = {
        {deep, base(), "nested deeper than"},
        {tables, base(), "tables nested deeper than 6"},
        {"<div style=\"display:table-cell\">" + tables, base(), "tables nested deeper than 6"},
        {huge, base(), "only the first"},
        {"<img src=\"bomb.png\">", URLResolver::fileURL(folder.string() + "/"), "it is not shown"},
        {"<script>document.write('脚本')</script><p style=\"font-size:99999px;width:99999999px\">大</p>"
         "<b><i><p>未闭合<table><td>格<li>项<a href=\"javascript:alert(1)\">链",
         base(), ""},
    };
    for (const auto& c : cases) {
        auto log = platform::Log::capture();
        web->loadHTMLString(c.html, c.base);
        settle();
        driver.snapshot("web_view_hostile");
        EXPECT_FALSE(web->isLoading());
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
        EXPECT_EQ(web->pageText().find("脚本"), std::string::npos);
    }
    platform::Bundle::main().setResourcePath(resources);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(HtmlSanitizer::limit(deep).depthLimited);
    EXPECT_FALSE(HtmlSanitizer::limit("<ul><li>a<li>b<li>c</ul><p>d<p>e").depthLimited);
}

// A local file that no address from a server may show.
class LocalSecret {
public:
    LocalSecret() {
        std::filesystem::create_directories(folder);
        platform::FileManager::writeFile((folder / "secret.html").string(), "<p>机密内容</p>");
        platform::FileManager::writeFile((folder / "secret.css").string(), "p { color: red }");
        platform::FileManager::writeFile((folder / "secret.png").string(), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    ~LocalSecret() { std::filesystem::remove_all(folder); }
    std::string url(const std::string& name) const { return URLResolver::fileURL((folder / name).string()); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("web-view-secret-" + std::to_string(::getpid()));
};

TEST_F(WebViewPageTest, NoAddressFromAServerLoadsALocalFile) {
    const LocalSecret secret;
    const std::string resources = platform::Bundle::main().resourcePath();
    const std::string hostile[] = {
        secret.url("secret.html"),
        "FILE://" + secret.folder.string() + "/secret.html",
        "file://localhost" + secret.folder.string() + "/secret.html",
        "file://attacker.example" + secret.folder.string() + "/secret.html",
        "file:///etc/passwd",
        URLResolver::fileURL(platform::FileManager::homeDirectory()),
        "file://" + resources + "/../../../../../../../.." + secret.folder.string() + "/secret.html",
        "javascript:alert(1)",
        "JavaScript://%0Aalert(1)",
        "data:text/html,%3Cp%3E%E6%9C%BA%E5%AF%86%3C/p%3E",
        "DATA:text/html;base64,PHA+5py65a+GPC9wPg==",
    };
    // Asked for directly: nothing loads and the delegate hears nothing.
    for (const auto& address : hostile) {
        recorder->events.clear();
        EXPECT_FALSE(web->loadRequest(address)) << address;
        EXPECT_FALSE(web->requestURL()) << address;
        EXPECT_TRUE(recorder->events.empty()) << address;
    }
    EXPECT_FALSE(web->document());

    // Linked from a page of the network, as links, a style sheet and a picture.
    std::string page = "<link rel=\"stylesheet\" href=\"" + secret.url("secret.css") + "\"><p>页面</p>" +
                       "<img src=\"" + secret.url("secret.png") + "\">";
    for (const auto& address : hostile) page += "<a href=\"" + address + "\">链</a>";
    server.setFailure("details/hostile.html", server::Failure::withBody(page));
    recorder->events.clear();
    auto log = platform::Log::capture();
    ASSERT_TRUE(web->loadRequest(base() + "hostile.html"));
    settle();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"should:" + base() + "hostile.html", "start", "finish"}));
    EXPECT_TRUE(log.contains(secret.url("secret.css") + " is not fetched"));
    EXPECT_TRUE(log.contains(secret.url("secret.png") + " is not fetched"));
    for (const auto& address : hostile) {
        followLinkAndSettle(address);
        EXPECT_EQ(web->requestURL(), base() + "hostile.html") << address;
    }
    EXPECT_EQ(web->pageText().find("机密"), std::string::npos);
    EXPECT_TRUE(platform::Application::shared().openedURLs().empty());

    // The bundle's own page still loads by its address.
    const std::string agreement = URLResolver::fileURL(resources + "/zhuce.html");
    ASSERT_TRUE(web->loadRequest(agreement));
    settle();
    EXPECT_EQ(web->pageTitle(), "用户协议");
}


// However a sheet writes its import (a string or url(), quoted or not), the address is resolved against the page
// and goes through the load policy: the details pages' own sheet is fetched and applied, a local file is refused.
TEST_F(WebViewPageTest, EveryFormOfAStyleSheetImportIsResolvedAndCheckedAlike) {
    const LocalSecret secret;
    const std::string forms[] = {"@import \"{}\";", "@import '{}';", "@import url({});", "@import url(\"{}\");",
                                 "@import url('{}');", "@import url( \"{}\" ) screen;"};
    const auto page = [](std::string form, const std::string& address) {
        form.replace(form.find("{}"), 2, address);
        return "<style>" + form + "</style><p>正文</p>";
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form);
        // The stand-in's details sheet pads the body 15 points on each side.
        web->loadHTMLString(page(form, "style.css"), base());
        settle();
        EXPECT_DOUBLE_EQ(only("p").x(), 15);

        auto log = platform::Log::capture();
        web->loadHTMLString(page(form, secret.url("secret.css")), base());
        settle();
        EXPECT_TRUE(log.contains(secret.url("secret.css") + " is not fetched"));
    }
}

}  // namespace
