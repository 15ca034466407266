// A flood of gestures on slow answers, on each paged list of the marketing screens: pulls past the end and past
// the start in quick turns, every other round letting the answers under way land before the next. The list ends
// with the server's rows in order, each once, with no control still refreshing and no overlay.

#include "tests/acceptance/MarketingListsFixture.h"

#include "marketing/ZPWGiftUsedViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "marketing/ZPWMarketingViewController.h"
#include "marketing/ZPWMarketingViewModel.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <set>

using namespace platform::ui;
using server::Failure;

namespace acceptance {
namespace {

// One paged list: how it is opened, where its rows come from, and how the test reads its table and its rows.
struct FloodedList {
    std::string name;
    std::string entry;  // the home tab's entry that opens its screen
    std::string route;  // the route of its pages
    std::string idKey;  // a row's id in the server's answer
    httplib::Params extra;
    std::function<std::shared_ptr<TableView>(const ViewController&)> table;
    std::function<std::vector<std::string>(const ViewController&)> ids;
};

void PrintTo(const FloodedList& list, std::ostream* out) { *out << list.name; }

class GestureFloodTest : public MarketingListsTest, public ::testing::WithParamInterface<FloodedList> {
protected:
    void ready() {
        settle();
        driver.advance(0.4);
        settle();
    }
};

TEST_P(GestureFloodTest, AFloodOfGesturesOnSlowAnswersEndsWithTheServersRowsInOrder) {
    const FloodedList& list = GetParam();
    launchSignedIn();
    if (HasFatalFailure()) return;
    const auto screen = openFromHome<ViewController>(list.entry);
    ASSERT_TRUE(screen);
    ready();
    const auto table = [&] { return list.table(*screen); };
    ASSERT_TRUE(table());

    server.setFailure(list.route, Failure::delayed(std::chrono::milliseconds(150)));
    for (int round = 0; round < 6; ++round) {
        driver.dragPastEnd(table());
        driver.dragPastStart(table());
        driver.dragPastEnd(table());
        if (round % 2) settle();
    }
    settle();
    server.clearFailures();

    const auto all = serverIds(list.route, list.idKey, list.extra);
    const auto ids = list.ids(*screen);
    ASSERT_FALSE(ids.empty());
    ASSERT_LE(ids.size(), all.size());
    EXPECT_EQ(ids, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(ids.size())));
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_FALSE(table()->refreshHeader()->isRefreshing());
    EXPECT_FALSE(table()->loadMoreFooter()->isRefreshing());
    EXPECT_FALSE(overlayShown(screen->view()));
    EXPECT_EQ(static_cast<std::size_t>(table()->numberOfRowsInSection(0)), ids.size());
}

INSTANTIATE_TEST_SUITE_P(
    MarketingLists, GestureFloodTest,
    ::testing::Values(
        FloodedList{"SignUps", "报名统计", "marketing/coupon/list/business", "couponId", {},
                    [](const ViewController& screen) {
                        return dynamic_cast<const ZPWGiftUsedViewController&>(screen).tableView();
                    },
                    [](const ViewController& screen) {
                        std::vector<std::string> ids;
                        for (const auto& row :
                             dynamic_cast<const ZPWGiftUsedViewController&>(screen).viewModel()->giftArray())
                            ids.push_back(row->couponId.value_or("?"));
                        return ids;
                    }},
        FloodedList{"SpreadReaders", "传播统计", "marketing/effect/list", "id", {{"adId", "5001"}},
                    [](const ViewController& screen) {
                        return dynamic_cast<const ZPWMarketingViewController&>(screen).myTableView();
                    },
                    [](const ViewController& screen) {
                        std::vector<std::string> ids;
                        for (const auto& row :
                             dynamic_cast<const ZPWMarketingViewController&>(screen).viewModel()->dataSource())
                            ids.push_back(row->aid.value_or("?"));
                        return ids;
                    }}),
    [](const ::testing::TestParamInfo<FloodedList>& info) { return info.param.name; });

}  // namespace
}  // namespace acceptance
