/*
 * Tests date picker stepping and dragging, toolbar layout, page control clamping, the line chart's
 * use of its data source, web view URL checks with page fetching and text extraction, and the
 * first-launch guide pager. ControlsTest runs on VirtualClockTest, so run-loop time passes only
 * when a test advances it. Its date() helper parses "yyyy-MM-dd HH:mm:ss" text. Touch-driven tests
 * put the control under a root view and drive it with TouchDispatcher drags and taps. The guide
 * tests rely on each test having its own app home and bundle.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "platform/ui/controls/LineChartView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/web/WebView.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

class ControlsTest : public VirtualClockTest {
protected:
    // Every caller passes a literal in the formatter's exact pattern.
    static Value::Date date(const char* text) {
        return *DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
    }
};

// --- Date picker ---------------------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    const char* start;
    DatePicker::Component component;
    int steps;
    const char* expected;
};

class DatePickerStepTest : public ControlsTest, public ::testing::WithParamInterface<StepCase> {};

// Range limits are 2024-01-10 08:00 to 2099-01-01 00:00. A step that lands outside them is clamped
// to the nearer limit.
TEST_P(DatePickerStepTest, StepsStayWithinTheRange) {
    const auto& c = GetParam();
    DatePicker picker;
    picker.setDatePickerMode(DatePickerMode::Date);
    picker.setMinimumDate(date("2024-01-10 08:00:00"));
    picker.setMaximumDate(date("2099-01-01 00:00:00"));
    picker.setDate(date(c.start));
    int changes = 0;
    picker.addAction([&](Control&) { ++changes; }, ControlEventValueChanged);
    picker.stepComponent(c.component, c.steps);
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(picker.date()), c.expected);
    // A step that changes the date sends exactly one ValueChanged event; a step that leaves it
    // unchanged sends none.
    EXPECT_EQ(changes, std::string(c.start) == c.expected ? 0 : 1);
}

// March 31 minus one month gives February 29, because the day is cut to the month's length in leap
// year 2024. January 12 minus 5 days lands on January 7, before the minimum, so it clamps. 2098
// plus 3 years passes 2099-01-01 and clamps to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatePickerStepTest,
    ::testing::Values(
        StepCase{"nextDay", "2024-03-31 08:00:00", DatePicker::Component::Day, 1, "2024-04-01 08:00:00"},
        StepCase{"monthKeepsDayInMonth", "2024-03-31 08:00:00", DatePicker::Component::Month, -1, "2024-02-29 08:00:00"},
        StepCase{"monthAcrossYear", "2024-12-15 08:00:00", DatePicker::Component::Month, 2, "2025-02-15 08:00:00"},
        StepCase{"beforeMinimumClamps", "2024-01-12 08:00:00", DatePicker::Component::Day, -5, "2024-01-10 08:00:00"},
        StepCase{"afterMaximumClamps", "2098-06-01 00:00:00", DatePicker::Component::Year, 3, "2099-01-01 00:00:00"},
        StepCase{"atMinimumNoChange", "2024-01-10 08:00:00", DatePicker::Component::Year, -1, "2024-01-10 08:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, DatePickerDragMovesTheWheelUnderTheFinger) {
    auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto picker = std::make_shared<DatePicker>(Rect(0, 0, 300, 216));
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(date("2024-05-20 10:00:00"));
    root->addSubview(picker);
    TouchDispatcher touches(root);
    // At x 250 the drag hits the day wheel. Moving up two row heights advances the day from 20 to
    // 22.
    touches.drag({250, 150}, {250, 150 - 2 * DatePicker::kRowHeight});  // the day wheel, two rows up
    EXPECT_EQ(picker->componentText(DatePicker::Component::Day), "22日");
    EXPECT_EQ(picker->displayedText(), "2024年 5月 22日");
    // A date before a newly set minimum is shown as the minimum year.
    picker->setDate(date("2000-01-01 00:00:00"));
    picker->setMinimumDate(date("2024-01-01 00:00:00"));
    EXPECT_EQ(picker->componentText(DatePicker::Component::Year), "2024年");
}

// --- Tool bar and page control -------------------------------------------------------------------------------

TEST_F(ControlsTest, ToolbarPlacesItemsAndFlexibleSpacesShareTheRest) {
    // Layout puts the side buttons at the edge margins. The two flexible spaces get equal widths,
    // so the gaps on either side of the title's centre differ by at most half the width difference
    // of the buttons.
    auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto bar = std::make_shared<Toolbar>(Rect(0, 0, 300, 40));
    root->addSubview(bar);
    int cancels = 0;
    auto cancel = std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Bordered, [&](BarButtonItem&) { ++cancels; });
    auto title = std::make_shared<View>(Rect(0, 0, 120, 40));
    auto done = std::make_shared<BarButtonItem>("确定", BarButtonItemStyle::Bordered);
    bar->setItems({cancel, BarButtonItem::flexibleSpace(), std::make_shared<BarButtonItem>(title),
                   BarButtonItem::flexibleSpace(), done});
    root->layoutIfNeeded();
    ASSERT_TRUE(cancel->view());
    ASSERT_TRUE(done->view());
    EXPECT_DOUBLE_EQ(cancel->view()->frame().x(), Toolbar::kEdgeMargin);
    EXPECT_DOUBLE_EQ(done->view()->frame().maxX(), 300 - Toolbar::kEdgeMargin);
    EXPECT_NEAR(title->frame().midX() - cancel->view()->frame().maxX(),
                done->view()->frame().minX() - title->frame().midX(),
                (done->view()->frame().width() - cancel->view()->frame().width()) / 2 + 1e-9);
    // A titled bar item's view is a Control, and tapping it runs the item's action. Once the item
    // is disabled, perform does nothing.
    std::static_pointer_cast<Control>(cancel->view())->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(cancels, 1);
    cancel->setEnabled(false);
    cancel->perform();
    EXPECT_EQ(cancels, 1);
}

TEST_F(ControlsTest, ToolbarTooNarrowForItsItemsNarrowsTheCustomViewAndKeepsTheButtonsWhole) {
    // The items need more than 280 points, so the custom view is narrowed below 250. The buttons
    // keep their full width, and no two items overlap.
    auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto bar = std::make_shared<Toolbar>(Rect(0, 0, 280, 40));
    root->addSubview(bar);
    auto cancel = std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Bordered);
    auto title = std::make_shared<View>(Rect(0, 0, 250, 40));
    auto done = std::make_shared<BarButtonItem>("确定", BarButtonItemStyle::Bordered);
    bar->setItems({cancel, std::make_shared<BarButtonItem>(title), done});
    root->layoutIfNeeded();
    ASSERT_TRUE(cancel->view() && done->view());
    EXPECT_NEAR(done->view()->frame().maxX(), 280 - Toolbar::kEdgeMargin, 1e-9);
    EXPECT_LT(title->frame().width(), 250);
    EXPECT_LE(cancel->view()->frame().maxX(), title->frame().minX());
    EXPECT_LE(title->frame().maxX(), done->view()->frame().minX());
    // A second pass keeps the same places.
    const Rect first = title->frame();
    // A second layout pass must give the same frames.
    bar->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(title->frame(), first);
}

TEST_F(ControlsTest, PageControlClampsAndHidesForOnePage) {
    PageControl dots;
    dots.setNumberOfPages(3);
    // Setting page 7 of 3 clamps to the last page, 2.
    dots.setCurrentPage(7);
    EXPECT_EQ(dots.currentPage(), 2);
    dots.setHidesForSinglePage(true);
    // With hidesForSinglePage set, one page hides the control and resets the current page to 0.
    dots.setNumberOfPages(1);
    EXPECT_TRUE(dots.isHidden());
    EXPECT_EQ(dots.currentPage(), 0);
}

// --- Line chart ----------------------------------------------------------------------------------------------

class ChartSource : public LineChartDataSource {
public:
    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> values;
    // Counts calls to chartXLabels, which shows when the chart reads its data source.
    int asked = 0;
    std::vector<std::string> chartXLabels(LineChartView&) override {
        ++asked;
        return labels;
    }
    std::vector<std::vector<std::string>> chartYValues(LineChartView&) override { return values; }
    std::vector<Color> chartColors(LineChartView&) override { return {Color::fromRGB255(245, 94, 78)}; }
    // A mark range of {0, 0} for every chart.
    std::optional<ChartRange> chartMarkRange(LineChartView&) override { return ChartRange{0, 0}; }
    bool chartShowsHorizontalLine(LineChartView&, std::size_t) override { return true; }
};

TEST_F(ControlsTest, ChartAsksItsDataSourceWhenShown) {
    auto source = std::make_shared<ChartSource>();
    source->labels = {"06-01", "06-02", "06-03"};
    source->values = {{"3", "x", "10"}};
    auto host = std::make_shared<View>(Rect(0, 0, 300, 300));
    auto chart = std::make_shared<LineChartView>(Rect(0, 0, 300, 244), source);
    // Building the chart does not read the data source; showInView does, once, and adds the chart
    // to the host.
    EXPECT_EQ(source->asked, 0);
    chart->showInView(host);
    EXPECT_EQ(source->asked, 1);
    EXPECT_EQ(chart->superview(), host);
    ASSERT_EQ(chart->series().size(), 1u);
    // The text "x" is read as 0. valueRange lists the largest value first, then the smallest.
    EXPECT_EQ(chart->series()[0], (std::vector<double>{3, 0, 10}));
    EXPECT_EQ(chart->valueRange(), (ChartRange{10, 0}));
    EXPECT_TRUE(chart->showsHorizontalLine(0));
    EXPECT_FALSE(chart->showsMaxMin(0));
    // A larger value is drawn higher, that is, at a smaller y.
    EXPECT_LT(chart->pointFor(2, 10).y, chart->pointFor(0, 3).y);

    source->labels = {};
    source->values = {{}};
    // Restroking with no labels and one empty series leaves one empty series and a range of {0,
    // 0}.
    chart->strokeChart();
    EXPECT_TRUE(chart->xLabels().empty());
    EXPECT_EQ(chart->series().size(), 1u);
    EXPECT_EQ(chart->valueRange(), (ChartRange{0, 0}));
}

// --- Web view ------------------------------------------------------------------------------------------------

class WebRecorder : public WebViewDelegate {
public:
    std::vector<std::string> events;
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void didFailLoadWithError(WebView&, const platform::Error& e) override { events.push_back("fail:" + e.domain); }
};

struct UrlCase {
    const char* text;
    bool loads;
};

class WebViewUrlTest : public ControlsTest, public ::testing::WithParamInterface<UrlCase> {};

// loadRequest returns whether the text was accepted as a URL. Only accepted texts set requestURL
// and send the start event.
TEST_P(WebViewUrlTest, OnlyUrlTextsLoad) {
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    auto recorder = std::make_shared<WebRecorder>();
    web->setDelegate(recorder);
    EXPECT_EQ(web->loadRequest(GetParam().text), GetParam().loads);
    EXPECT_EQ(web->requestURL().has_value(), GetParam().loads);
    EXPECT_EQ(recorder->events.size(), GetParam().loads ? 1u : 0u);
}

// Texts without a scheme, with a space in the host, or empty are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, WebViewUrlTest,
                         ::testing::Values(UrlCase{"http://127.0.0.1:8080/details/1", true},
                                           UrlCase{"http://www.example.com/a?b=c", true},
                                           UrlCase{"not a url", false}, UrlCase{"", false},
                                           UrlCase{"www.example.com", false}, UrlCase{"http://exa mple.com", false}));

TEST_F(ControlsTest, WebViewShowsTheFetchedPageTitleAndText) {
    std::vector<std::string> fetched;
    WebView::FetchCompletion pending;
    // The fetcher records each URL and keeps its completion, so the test decides when and how the
    // load ends. It returns a cancel action that does nothing.
    WebView::setPageFetcher([&](const std::string& url, WebView::FetchCompletion completion) {
        fetched.push_back(url);
        pending = std::move(completion);
        return std::function<void()>([] {});
    });
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    auto recorder = std::make_shared<WebRecorder>();
    web->setDelegate(recorder);
    web->setScalesPageToFit(true);
    web->scrollView()->setBounces(false);
    ASSERT_TRUE(web->loadRequest("http://127.0.0.1/page"));
    EXPECT_TRUE(web->isLoading());
    // The page title has its entities decoded. Style and script content is dropped, headings,
    // paragraphs and line breaks become newlines, and numeric character references are decoded.
    pending(std::string("<html><head><title>更多 &amp; 详情</title><style>p{}</style></head>"
                        "<body><h1>店铺</h1><p>第一段<br>第二段&#x4E2D;</p><script>var x=1;</script></body></html>"),
            std::nullopt);
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(fetched, (std::vector<std::string>{"http://127.0.0.1/page"}));
    EXPECT_EQ(web->pageTitle(), "更多 & 详情");
    EXPECT_EQ(web->pageText(), "店铺\n第一段\n第二段中");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));

    web->loadRequest("http://127.0.0.1/missing");
    // A failed fetch reports "fail:" plus the error's domain. Both requested URLs are kept in
    // loadedURLs.
    pending(std::nullopt, platform::Error("HTTP", 404, "not found"));
    EXPECT_EQ(recorder->events.back(), "fail:HTTP");
    EXPECT_EQ(web->loadedURLs().size(), 2u);
}

TEST_F(ControlsTest, WebViewWithoutFetcherOnlyRecordsAndCancelsOnRelease) {
    auto web = std::make_shared<WebView>();
    // Before a fetcher is set in this test, a load is accepted and its URL recorded, but the view
    // does not report loading.
    EXPECT_TRUE(web->loadRequest("http://127.0.0.1/x"));
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->requestURL(), "http://127.0.0.1/x");

    bool cancelled = false;
    // This fetcher's cancel action sets a flag. Releasing the web view while its load is pending
    // must call it.
    WebView::setPageFetcher([&](const std::string&, WebView::FetchCompletion) {
        return std::function<void()>([&] { cancelled = true; });
    });
    web->loadRequest("http://127.0.0.1/y");
    web.reset();
    EXPECT_TRUE(cancelled);

    auto html = std::make_shared<WebView>();
    // Entities in the HTML string are decoded, and the base URL is kept as given.
    html->loadHTMLString("<p>a&lt;b</p>", "http://base/");
    EXPECT_EQ(html->pageText(), "a<b");
    EXPECT_EQ(html->baseURL(), "http://base/");
}

// --- First-launch guide --------------------------------------------------------------------------------------

// Each test has its own app home and bundle (VirtualClockTest's environment).
using GuideTest = ControlsTest;

// A guide is due once for each short version string. The shown version is stored under
// kVersionKey, reloadStandard reads the defaults afresh as on a new launch, and a new version
// makes the guide due again.
TEST_F(GuideTest, GuideIsDueOncePerShortVersion) {
    Bundle::main().setShortVersionString("1.0.0");
    EXPECT_TRUE(GuidePagerViewController::isGuideDue());  // first launch
    EXPECT_FALSE(GuidePagerViewController::isGuideDue());  // same launch
    UserDefaults::reloadStandard();
    EXPECT_FALSE(GuidePagerViewController::isGuideDue());  // next launch, same version
    Bundle::main().setShortVersionString("1.1.0");
    EXPECT_TRUE(GuidePagerViewController::isGuideDue());  // after an update
    EXPECT_EQ(UserDefaults::standard().stringForKey(GuidePagerViewController::kVersionKey), "1.1.0");
}

TEST_F(GuideTest, GuidePagesAndEnterButtonOnTheLastPage) {
    int entered = 0;
    bool configured = false;
    // The configure callback runs synchronously while the guide is built and gets the enter
    // button. Here it places the button at 100,400, 120x40.
    auto guide = GuidePagerViewController::guideWithImageNames(
        {"guide_one", "guide_two", "guide_three"}, [&] { ++entered; },
        [&](Button& b) {
            configured = true;
            b.setFrame(Rect(100, 400, 120, 40));
        });
    EXPECT_TRUE(configured);
    ASSERT_EQ(guide->pages().size(), 3u);
    auto pager = guide->pager();
    EXPECT_TRUE(pager->isPagingEnabled());
    EXPECT_FALSE(pager->bounces());
    EXPECT_FALSE(pager->showsHorizontalScrollIndicator());
    EXPECT_EQ(guide->enterButton()->superview(), guide->pages().back());
    EXPECT_TRUE(guide->pages().back()->isUserInteractionEnabled());
    // The enter button has no title of its own.
    EXPECT_FALSE(guide->enterButton()->currentTitle());

    auto window = std::make_shared<View>(Rect(0, 0, 320, 568));
    window->addSubview(guide->view());
    window->layoutIfNeeded();
    TouchDispatcher touches(window);
    // Each leftward 240-point drag turns one page. Advancing the run loop lets the paging settle
    // before the next drag.
    for (int i = 0; i < 2; ++i) {
        touches.drag({280, 300}, {40, 300});
        RunLoop::main().advance(1);
    }
    EXPECT_EQ(guide->currentPage(), 2u);
    // On the last page the offset stays at 2 x 320 = 640, with no bounce past it.
    touches.drag({280, 300}, {40, 300});  // no page after the last; no bouncing past it
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 640);
    // The tap at (160, 420) falls inside the enter button's frame, so the enter callback runs
    // once.
    touches.tap({160, 420});
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace platform::ui
