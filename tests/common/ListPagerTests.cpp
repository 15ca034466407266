// The shared pager of list screens: the page each request asks for, replace or append, dropped stale answers, the
// counter that moves only with rows, and the end of both refresh controls on every ending.

#include "common/ListPager.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = ListPager::Outcome;

// One step of a sequence. Refresh and LoadMore start a request (expectPage 0: the load-more is refused); Page
// answers request number `ref` (in the order started, refused ones not counted) with `rows` rows; Fail fails it.
struct Step {
    enum Op { Refresh, LoadMore, Page, Fail } op;
    int ref = 0;
    std::size_t rows = 0;
    std::int64_t expectPage = 0;
    Outcome expectOutcome = Outcome::Replace;
    bool expectLive = true;
};

Step refresh() { return {Step::Refresh, 0, 0, 1}; }
Step loadMore(std::int64_t page) { return {Step::LoadMore, 0, 0, page}; }
Step page(int ref, std::size_t rows, Outcome outcome) { return {Step::Page, ref, rows, 0, outcome}; }
Step fail(int ref, bool live) { return {Step::Fail, ref, 0, 0, Outcome::Replace, live}; }

struct Sequence {
    std::string name;
    std::vector<Step> steps;
    std::int64_t loadedPage;
    bool loading;
};

class ListPagerSequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(ListPagerSequenceTest, FollowsTheSequence) {
    ListPager pager;
    std::vector<ListPager::Request> requests;
    const auto& sequence = GetParam();
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& step = sequence.steps[i];
        switch (step.op) {
        case Step::Refresh: {
            const auto request = pager.refresh();
            EXPECT_EQ(request.page, 1);
            requests.push_back(request);
            break;
        }
        case Step::LoadMore: {
            const auto request = pager.loadMore();
            if (step.expectPage == 0) {
                EXPECT_FALSE(request.has_value());
            } else {
                ASSERT_TRUE(request.has_value());
                EXPECT_EQ(request->page, step.expectPage);
                requests.push_back(*request);
            }
            break;
        }
        case Step::Page:
            ASSERT_LT(step.ref, static_cast<int>(requests.size()));
            EXPECT_EQ(pager.receivePage(requests[step.ref], step.rows), step.expectOutcome);
            break;
        case Step::Fail:
            ASSERT_LT(step.ref, static_cast<int>(requests.size()));
            EXPECT_EQ(pager.receiveFailure(requests[step.ref]), step.expectLive);
            break;
        }
    }
    EXPECT_EQ(pager.loadedPage(), sequence.loadedPage);
    EXPECT_EQ(pager.isLoading(), sequence.loading);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ListPagerSequenceTest,
    ::testing::Values(
        Sequence{"FirstPageThenLoadMoreAppends",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), loadMore(3)},
                 2, true},
        Sequence{"LastShortPageStillCounts",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 3, Outcome::Append)}, 2, false},
        Sequence{"EmptyLoadMoreKeepsTheCounter",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 0, Outcome::Append), loadMore(2)},
                 1, true},
        Sequence{"FailedLoadMoreAsksTheSamePageAgain",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), fail(1, true), loadMore(2),
                  page(2, 10, Outcome::Append)},
                 2, false},
        Sequence{"RefreshDropsTheLoadMoreUnderWay",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), refresh(), page(1, 10, Outcome::Dropped),
                  page(2, 10, Outcome::Replace), loadMore(2)},
                 1, true},
        Sequence{"StaleLoadMoreArrivingAfterTheRefreshIsDropped",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), refresh(), page(2, 10, Outcome::Replace),
                  page(1, 10, Outcome::Dropped)},
                 1, false},
        Sequence{"RefreshDropsAnEarlierRefresh",
                 {refresh(), refresh(), page(0, 10, Outcome::Dropped), page(1, 4, Outcome::Replace)}, 1, false},
        Sequence{"StaleFailureIsNotShown",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), refresh(), fail(1, false)}, 1, true},
        Sequence{"NoLoadMoreWhileARequestIsLive",
                 {refresh(), loadMore(0), page(0, 10, Outcome::Replace), loadMore(2), loadMore(0)}, 1, true},
        Sequence{"EmptyFirstPageEmptiesAndResetsTheCounter",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), refresh(),
                  page(2, 0, Outcome::Replace), loadMore(1)},
                 0, true},
        Sequence{"RefreshAfterPageTwoReplacesWithPageOne",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), refresh(),
                  page(2, 10, Outcome::Replace)},
                 1, false},
        Sequence{"SecondAnswerToOneRequestIsDropped",
                 {refresh(), page(0, 10, Outcome::Replace), page(0, 10, Outcome::Dropped)}, 1, false},
        Sequence{"FailedFirstPageKeepsThePageLoadedBefore",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), refresh(),
                  fail(2, true), loadMore(3)},
                 2, true}),
    [](const auto& info) { return info.param.name; });

// Both controls spinning, attached to a pager with an idle counter.
class ListPagerControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scrollView = std::make_shared<platform::ui::ScrollView>(platform::ui::Rect{0, 0, 320, 400});
        header = platform::ui::RefreshHeader::withAction({});
        footer = platform::ui::LoadMoreFooter::withAction({});
        scrollView->setRefreshHeader(header);
        scrollView->setLoadMoreFooter(footer);
        pager.attachRefreshControls(header, footer);
        pager.setIdleHandler([this] { ++idleCount; });
    }
    void spin() {
        header->beginRefreshing();
        footer->beginRefreshing();
    }
    bool spinning() const { return header->isRefreshing() || footer->isRefreshing(); }

    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::RefreshHeader> header;
    std::shared_ptr<platform::ui::LoadMoreFooter> footer;
    ListPager pager;
    int idleCount = 0;
};

TEST_F(ListPagerControlsTest, EveryEndingStopsBothControls) {
    enum class Ending { Rows, Empty, Failure };
    for (const Ending ending : {Ending::Rows, Ending::Empty, Ending::Failure}) {
        SCOPED_TRACE(static_cast<int>(ending));
        const int before = idleCount;
        const auto request = pager.refresh();
        spin();
        if (ending == Ending::Failure)
            pager.receiveFailure(request);
        else
            pager.receivePage(request, ending == Ending::Rows ? 10 : 0);
        EXPECT_FALSE(spinning());
        EXPECT_EQ(idleCount, before + 1);
    }
}

TEST_F(ListPagerControlsTest, DroppedAnswerLeavesTheLiveRefreshSpinningThenEndsWhenIdle) {
    const auto first = pager.refresh();
    const auto second = pager.refresh();
    spin();
    EXPECT_EQ(pager.receivePage(first, 10), Outcome::Dropped);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(idleCount, 0);
    pager.receivePage(second, 10);
    EXPECT_FALSE(spinning());
    EXPECT_EQ(idleCount, 1);
    // A stale answer arriving after everything ended still leaves the controls stopped.
    spin();
    EXPECT_EQ(pager.receivePage(first, 10), Outcome::Dropped);
    EXPECT_FALSE(spinning());
}

TEST_F(ListPagerControlsTest, ReleasedControlsAreSkipped) {
    const auto request = pager.refresh();
    scrollView.reset();
    header.reset();
    footer.reset();
    EXPECT_EQ(pager.receivePage(request, 1), Outcome::Replace);
    EXPECT_EQ(idleCount, 1);
}

}  // namespace

TEST(ListPagerRows, FirstPageReplacesLaterPagesAppendAndStaleOnesLeaveTheRows) {
    ListPager pager;
    std::vector<int> shown{7, 8};
    const auto first = pager.refresh();
    EXPECT_TRUE(pager.receiveRows(first, shown, {1, 2}));
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    const auto second = pager.loadMore();
    ASSERT_TRUE(second);
    EXPECT_TRUE(pager.receiveRows(*second, shown, {3, 4}));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
    const auto third = pager.loadMore();
    ASSERT_TRUE(third);
    pager.refresh();  // makes the load-more stale
    EXPECT_FALSE(pager.receiveRows(*third, shown, {5}));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
}
