// The spread statistics driven as a merchant uses them: the header's brand and counts, the empty chart before the
// answers, the reader list page by page, and what failures and refusals leave on screen.

#include "tests/acceptance/MarketingListsFixture.h"

#include "marketing/ZPWMarketingManageTableViewCell.h"
#include "marketing/ZPWMarketingViewController.h"
#include "marketing/ZPWMarketingViewModel.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"

#include <chrono>

using namespace platform::ui;
using server::Failure;

namespace acceptance {
namespace {

// The statistics endpoint; its answer names the ad and brand.
constexpr const char* kStatistics = "marketing/effect/business";
// The reader list endpoint, asked per ad by adId.
constexpr const char* kReaders = "marketing/effect/list";
constexpr const char* kBusy = "系统繁忙,稍后再试";

// Each test signs a merchant in and opens the statistics screen from home, then drives it through
// the fixture's driver and fake server.
class SpreadStatisticsTest : public MarketingListsTest {
protected:
    void open() {
        launchSignedIn();
        if (HasFatalFailure()) return;
        screen = openFromHome<ZPWMarketingViewController>("传播统计");
    }
    void ready() {
        settle();
        driver.advance(0.4);
        settle();
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        // A reader without aid reads as "?" and keeps its place in comparisons.
        for (const auto& row : screen->viewModel()->dataSource()) ids.push_back(row->aid.value_or("?"));
        return ids;
    }
    // The readers the server holds for ad 5001, the ad the statistics answer names.
    std::vector<std::string> serverReaders() { return serverIds(kReaders, "id", {{"adId", "5001"}}); }
    std::size_t rowsInTable() const {
        // Before the reader table exists the count is 0 instead of a call on null.
        return screen->myTableView() ? static_cast<std::size_t>(screen->myTableView()->numberOfRowsInSection(0)) : 0;
    }
    std::shared_ptr<ZPWMarketingManageTableViewCell> cellAt(long row) {
        const IndexPath path{0, row};
        screen->myTableView()->scrollToRowAtIndexPath(path, TableViewScrollPosition::Middle, false);
        layout();
        return std::dynamic_pointer_cast<ZPWMarketingManageTableViewCell>(
            screen->myTableView()->cellForRowAtIndexPath(path));
    }
    void loadMore() {
        driver.dragPastEnd(screen->myTableView(), kOvershoot);
        ready();
    }
    void pullDown() {
        driver.dragPastStart(screen->myTableView());
        ready();
    }
    bool listRefreshing() const {
        const auto& table = screen->myTableView();
        // The same guard: no table means nothing is refreshing.
        return table && (table->refreshHeader()->isRefreshing() || table->loadMoreFooter()->isRefreshing());
    }
    bool chartShown() const {
        const auto& chart = screen->chartView();
        // The chart counts as shown only while it is in the bottom background view and not hidden.
        return chart && chart->superview() == screen->bgBottomView() && !chart->isHidden();
    }

    std::shared_ptr<ZPWMarketingViewController> screen;
};

TEST_F(SpreadStatisticsTest, HeaderShowsBrandAndCountsAndTheReadersReplaceTheEmptyChart) {
    // A slow statistics answer, so the screen is seen before it.
    server.setFailure(kStatistics, Failure::delayed(std::chrono::milliseconds(400)));
    open();
    server.clearFailures();
    ASSERT_TRUE(screen);
    // Before any answer: the empty chart, asked for no points.
    ASSERT_TRUE(chartShown());
    EXPECT_TRUE(screen->chartView()->xLabels().empty());
    // One series with no points and a zero range: the chart drawn before any data.
    ASSERT_EQ(screen->chartView()->series().size(), 1u);
    EXPECT_TRUE(screen->chartView()->series()[0].empty());
    EXPECT_EQ(screen->chartView()->valueRange(), (ChartRange{0, 0}));
    EXPECT_EQ(screen->chartView()->frame().height(), 244);
    snapshot("statistics-before-answers");

    ready();
    EXPECT_TRUE(driver.isShowing("传播统计"));
    EXPECT_TRUE(driver.isShowing("总订购广告数／条"));
    EXPECT_TRUE(driver.isShowing("实际被阅读量／次"));
    EXPECT_EQ(screen->lastTimeLabel()->text(), "老街味道小馆");
    EXPECT_EQ(screen->readCountLabel()->text(), "3");
    EXPECT_EQ(screen->ticketsCountLabel()->text(), "23");
    // This screen never creates the unused-ad count label.
    EXPECT_FALSE(screen->unUseADCountLabel());
    // The reader table takes the chart's place once readers arrive.
    EXPECT_FALSE(chartShown());
    ASSERT_TRUE(screen->myTableView());
    EXPECT_EQ(rowsInTable(), 10u);
    auto cell = cellAt(0);
    ASSERT_TRUE(cell);
    // Date and time on one line, separated by spaces.
    EXPECT_EQ(cell->label1()->text(), "2015-06-20           09:00:00");
    EXPECT_EQ(cell->label2()->text(), "小鱼儿");
    EXPECT_DOUBLE_EQ(cell->frame().height(), 30.5);

    const auto statistics = requestsTo(kStatistics);
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics[0].param("token"), ZPWUserInfoManagerShared::sharedInstance().readToken());
    const auto readers = requestsTo(kReaders);
    ASSERT_EQ(readers.size(), 1u);
    // The reader request carries the ad id from the statistics answer, so the two calls run in
    // that order.
    EXPECT_EQ(readers[0].param("adId"), "5001");
    EXPECT_EQ(readers[0].param("pageSize"), "10");
    EXPECT_EQ(readers[0].param("pageNumber"), "1");
    snapshot("statistics");
}

TEST_F(SpreadStatisticsTest, ReadersLoadPageByPageKeepingThePlaceAndPullDownGoesBackToPageOne) {
    open();
    ready();
    const auto table = screen->myTableView();
    ASSERT_TRUE(table);
    // 35 readers: pages of 10, 10, 10 and 5 give 20, 30 and 35 rows, and the empty fifth page
    // leaves 35.
    for (std::size_t expected : {20u, 30u, 35u, 35u}) {
        // Taken before each load; afterwards the offset is no lower, so new rows do not scroll the
        // reader back.
        const double pulledTo = table->maxContentOffset().y;
        loadMore();
        EXPECT_EQ(rowsInTable(), expected);
        // The same list, still scrolled down where the reader let go.
        EXPECT_EQ(screen->myTableView(), table);
        EXPECT_GE(table->contentOffset().y, pulledTo) << expected;
        EXPECT_FALSE(listRefreshing());
    }
    EXPECT_GT(table->contentOffset().y, 600);
    loadMore();
    // Past the end the counter stays: every later load-more asks for page 5 again.
    const auto pages = pagesAsked(kReaders);
    // The fifth page is empty, so the counter stays at 5.
    EXPECT_EQ(folded(pages), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_GE(std::count(pages.begin(), pages.end(), "5"), 2);
    EXPECT_EQ(shownIds(), serverReaders());
    snapshot("statistics-all-readers");

    pullDown();
    EXPECT_EQ(rowsInTable(), 10u);
    EXPECT_EQ(pagesAsked(kReaders).back(), "1");
    EXPECT_FALSE(listRefreshing());
}

// The reader list asks nothing when it comes back into view: the readers stay at the merchant's place; a pull-down
// then shows page 1 from the top.
TEST_F(SpreadStatisticsTest, ComingBackLeavesTheReadersAtTheMerchantsPlace) {
    open();
    ready();
    loadMore();
    loadMore();
    const auto table = screen->myTableView();
    ASSERT_EQ(rowsInTable(), 30u);
    table->scrollToRowAtIndexPath(IndexPath{0, 20}, TableViewScrollPosition::Top, false);
    layout();
    const auto visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_GE(visible.front().row, 15);  // deep down (the end of the 30 rows)
    server.clearRequests();
    navigation->pushViewController(std::make_shared<ViewController>(), false);
    settle();
    navigation->popViewController(false);
    ready();
    // No reader request on return, unlike the sign-up list, which reloads its pages.
    EXPECT_TRUE(requestsTo(kReaders).empty());
    EXPECT_EQ(screen->myTableView(), table);
    EXPECT_EQ(table->indexPathsForVisibleRows(), visible);
    const auto all = serverReaders();
    ASSERT_GE(all.size(), 30u);
    EXPECT_EQ(shownIds(), std::vector<std::string>(all.begin(), all.begin() + 30));

    pullDown();
    EXPECT_EQ(rowsInTable(), 10u);
    // The pull-down brings the table back to the top.
    EXPECT_EQ(table->contentOffset().y, 0);
    ASSERT_FALSE(table->indexPathsForVisibleRows().empty());
    EXPECT_EQ(table->indexPathsForVisibleRows().front().row, 0);
}

TEST_F(SpreadStatisticsTest, RefusedOrUnusableStatisticsShowTheirTipAndAskForNoReaders) {
    struct Case {
        Failure failure;
        const char* tip;
    };
    // A refusal with a message shows it; an empty message, a null body, an empty array instead of
    // the statistics object and a server error show the busy tip.
    const Case cases[] = {{Failure::withCode(100003, "暂无投放中的广告"), "暂无投放中的广告"},
                          {Failure::withCode(100003, ""), kBusy},
                          {Failure::nullBody(), kBusy},
                          {Failure::withBody(R"({"code":100000,"message":"成功","resultCode":[]})"), kBusy},
                          {Failure::serverError(), kBusy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        server.setFailure(kStatistics, c.failure);
        // Each case opens the screen anew with that statistics answer.
        open();
        ready();
        EXPECT_EQ(driver.tipText(), c.tip);
        EXPECT_TRUE(requestsTo(kReaders).empty());
        EXPECT_TRUE(chartShown());
        EXPECT_FALSE(overlayShown(screen->view()));
        // No brand is shown and the empty chart stays.
        EXPECT_EQ(screen->lastTimeLabel()->text(), "");
        // Waits out the tip before the next case opens the screen again.
        driver.advance(2.5);
        server.clearFailures();
    }
}

TEST_F(SpreadStatisticsTest, AStatisticsObjectWithAnEmptyResultCodeStopsTheChain) {
    // A statistics object whose own resultCode is empty: the brand is shown and the table is
    // created, but no readers are asked.
    server.setFailure(kStatistics, Failure::withBody(R"({"code":100000,"message":"成功","resultCode":)"
                                                     R"({"adId":5001,"brandName":"老街味道小馆","resultCode":""}})"));
    open();
    ready();
    EXPECT_TRUE(requestsTo(kReaders).empty());
    EXPECT_EQ(screen->lastTimeLabel()->text(), "老街味道小馆");
    ASSERT_TRUE(screen->myTableView());
    EXPECT_EQ(rowsInTable(), 0u);
}

TEST_F(SpreadStatisticsTest, AFailedReaderPageKeepsTheRowsTheCounterAndEndsTheControls) {
    open();
    ready();
    // A server error, a refusal with its message and a text body.
    const std::pair<Failure, const char*> cases[] = {{Failure::serverError(), kBusy},
                                                     {Failure::withCode(100004, "阅读记录暂不可用"), "阅读记录暂不可用"},
                                                     {Failure::textBody(), kBusy}};
    for (const auto& [failure, tip] : cases) {
        SCOPED_TRACE(tip);
        server.setFailure(kReaders, failure);
        loadMore();
        EXPECT_EQ(driver.tipText(), tip);
        EXPECT_EQ(rowsInTable(), 10u);
        EXPECT_FALSE(listRefreshing());
        EXPECT_FALSE(overlayShown(screen->view()));
        // The failure is still set, so the pull-down fails too and keeps the rows.
        pullDown();
        EXPECT_EQ(rowsInTable(), 10u);
        EXPECT_FALSE(listRefreshing());
        driver.advance(2.5);
    }
    server.clearFailures();
    loadMore();
    // After three failed load-mores and pull-downs, the next load-more still asks page 2: failures
    // leave the counter alone.
    EXPECT_EQ(pagesAsked(kReaders).back(), "2");
    EXPECT_EQ(rowsInTable(), 20u);
}

TEST_F(SpreadStatisticsTest, TheUnusedTabSwitchRebuildsTheListAndNeverTouchesMissingViews) {
    open();
    ready();
    // No view of the screen carries the tags, so even a control tagged 100 counts as the other tab.
    screen->viewModel()->setIsReadCountTag(true);
    auto tab = std::make_shared<Control>();
    tab->setTag(100);
    const auto before = screen->myTableView();
    screen->moveRedLine(tab);
    EXPECT_FALSE(screen->viewModel()->isReadCountTag());
    ASSERT_TRUE(screen->myTableView());
    // The switch builds a new table in place of the old one.
    EXPECT_NE(screen->myTableView(), before);
    // A null sender and a control tagged 101 are also taken, and the flag stays false.
    screen->moveRedLine(nullptr);
    auto other = std::make_shared<Control>();
    other->setTag(101);
    screen->moveRedLine(other);
    EXPECT_FALSE(screen->viewModel()->isReadCountTag());
}

}  // namespace
}  // namespace acceptance
