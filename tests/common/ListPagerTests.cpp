// The shared pager of list screens: the page each request asks for, replace or append, the reload of the pages
// shown as one batch, dropped stale answers, the counter that moves only with rows, and the start and end of the
// list's activity (both refresh controls ended on every ending).

#include "common/ListPager.h"
#include "common/ServerMessage.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/lists/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = ListPaging::Outcome;

// One step of a sequence. Refresh and LoadMore start a request (expectPage 0: the load-more is refused), Reload
// starts one per page shown (expectPage: how many); Page answers request number `ref` (in the order started,
// refused ones not counted) with `rows` rows; Fail fails it.
struct Step {
    enum Op { Refresh, Reload, LoadMore, Page, Fail } op;
    int ref = 0;
    std::size_t rows = 0;
    // For LoadMore this is the expected page (0 means refused), and for Reload it is the expected
    // batch size. The Refresh case checks page 1 itself and ignores this value.
    std::int64_t expectPage = 0;
    Outcome expectOutcome = Outcome::Replace;
    // This is the value receiveFailure should return: true when the failed request was still live
    // and the failure is to be shown, false for a stale one.
    bool expectLive = true;
};

Step refresh() { return {Step::Refresh, 0, 0, 1}; }
Step reload(std::int64_t pages) { return {Step::Reload, 0, 0, pages}; }
Step loadMore(std::int64_t page) { return {Step::LoadMore, 0, 0, page}; }
// page leaves expectLive at its default, and fail fills expectOutcome with a value that the Fail
// case never reads.
Step page(int ref, std::size_t rows, Outcome outcome) { return {Step::Page, ref, rows, 0, outcome}; }
Step fail(int ref, bool live) { return {Step::Fail, ref, 0, 0, Outcome::Replace, live}; }

// loadedPage and loading are checked only after the last step, so they describe where the whole
// sequence leaves the pager.
struct Sequence {
    std::string name;
    std::vector<Step> steps;
    std::int64_t loadedPage;
    bool loading;
};

class ListPagerSequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(ListPagerSequenceTest, FollowsTheSequence) {
    ListPaging pager;
    // Every request started goes here in order, so a step's ref indexes it directly. A refused
    // load-more adds nothing, which keeps the refs counting only started requests.
    std::vector<ListPaging::Request> requests;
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
        case Step::Reload: {
            const auto batch = pager.reload();
            ASSERT_EQ(static_cast<std::int64_t>(batch.size()), step.expectPage);
            // A reload numbers its batch from page 1 upward, one request per page loaded. For
            // example, three pages shown give requests for pages 1, 2 and 3.
            for (std::size_t p = 0; p < batch.size(); ++p) EXPECT_EQ(batch[p].page, static_cast<std::int64_t>(p + 1));
            requests.insert(requests.end(), batch.begin(), batch.end());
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
            // The assertion stops a sequence that refers to a request not yet started before the
            // vector is indexed.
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

// Worked example from ReloadAsksForEveryPageShown: pages 1 to 3 arrive as requests 0 to 2, and
// reload(3) starts requests 3 to 5 for pages 1 to 3. Answers to 5 and 3 are Held, and a load-more
// is refused while the reload is live. Request 4 completes the batch with Replace, which leaves
// loadedPage 3, and a load-more for page 4 then starts, so loading is true. Each name becomes the
// test's name, so it must stay a valid identifier.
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
                 2, true},
        Sequence{"ReloadBeforeAnyPageAsksForPageOne", {reload(1), page(0, 10, Outcome::Replace)}, 1, false},
        Sequence{"ReloadAsksForEveryPageShownAndReplacesOnceTheLastCame",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), loadMore(3),
                  page(2, 3, Outcome::Append), reload(3), page(5, 3, Outcome::Held), page(3, 10, Outcome::Held),
                  loadMore(0), page(4, 10, Outcome::Replace), loadMore(4)},
                 3, true},
        Sequence{"ReloadOfFewerRowsStandsOnTheLastPageWithRows",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 1, Outcome::Append), reload(2),
                  page(2, 10, Outcome::Held), page(3, 0, Outcome::Replace), loadMore(2)},
                 1, true},
        Sequence{"AFailedPageFailsTheReloadOnceAndKeepsTheCounter",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), reload(2),
                  page(2, 10, Outcome::Held), fail(3, true), loadMore(3)},
                 2, true},
        Sequence{"TheOtherPagesOfAFailedReloadAreDropped",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), reload(2),
                  fail(2, true), page(3, 10, Outcome::Dropped), fail(3, false)},
                 2, false},
        Sequence{"ARefreshDropsTheReloadUnderWay",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), page(1, 10, Outcome::Append), reload(2),
                  page(2, 10, Outcome::Held), refresh(), page(3, 10, Outcome::Dropped), page(4, 10, Outcome::Replace)},
                 1, false},
        Sequence{"AReloadDropsTheLoadMoreUnderWay",
                 {refresh(), page(0, 10, Outcome::Replace), loadMore(2), reload(1), page(1, 10, Outcome::Dropped),
                  page(2, 10, Outcome::Replace)},
                 1, false}),
    [](const auto& info) { return info.param.name; });

// Both controls spinning, attached to a pager with an idle counter.
class ListPagerControlsTest : public ::testing::Test {
protected:
    // The header and footer are installed on a scroll view and then handed to the pager together
    // with counters for its busy and idle handlers. The pager gets the controls, not the scroll
    // view.
    void SetUp() override {
        scrollView = std::make_shared<platform::ui::ScrollView>(platform::ui::Rect{0, 0, 320, 400});
        header = platform::ui::RefreshHeader::withAction({});
        footer = platform::ui::LoadMoreFooter::withAction({});
        scrollView->setRefreshHeader(header);
        scrollView->setLoadMoreFooter(footer);
        pager.attach({header, footer, [this] { ++busyCount; }, [this] { ++idleCount; }});
    }
    void spin() {
        // Starting both controls lets a test see whether the pager's ending stops each of them.
        header->beginRefreshing();
        footer->beginRefreshing();
    }
    // This stays true while either control still runs, so false means both stopped.
    bool spinning() const { return header->isRefreshing() || footer->isRefreshing(); }

    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::RefreshHeader> header;
    std::shared_ptr<platform::ui::LoadMoreFooter> footer;
    ListPaging pager;
    int busyCount = 0;
    int idleCount = 0;
};

TEST_F(ListPagerControlsTest, EveryEndingStopsBothControls) {
    enum class Ending { Rows, Empty, Failure };
    // Each loop starts a new refresh, which works because the previous ending left the pager idle.
    // Rows, an empty page and a failure must each stop both controls and run idle exactly once.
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
    // The first refresh was replaced by the second, so its answer is Dropped. The header must keep
    // spinning and idle must not run until the live request ends.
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
    // The test drops its own references to the scroll view and the controls before the answer
    // comes. The pager must still replace the rows and run idle.
    scrollView.reset();
    header.reset();
    footer.reset();
    EXPECT_EQ(pager.receivePage(request, 1), Outcome::Replace);
    EXPECT_EQ(idleCount, 1);
}

// The busy handler runs once when requests start with none under way (before they are sent), never for a refused
// load-more or for a refresh that replaces requests still under way.
TEST_F(ListPagerControlsTest, BusyRunsOnceWhenRequestsStartFromIdle) {
    pager.refresh();
    EXPECT_EQ(busyCount, 1);
    // This load-more is refused because the refresh is still live.
    EXPECT_FALSE(pager.loadMore());
    const auto batch = pager.reload();
    // The reload replaces a refresh still under way, so busy does not run again. Nothing has
    // loaded yet, so the batch holds only page 1.
    EXPECT_EQ(busyCount, 1);
    EXPECT_EQ(pager.receivePage(batch.front(), 10), Outcome::Replace);
    EXPECT_EQ(idleCount, 1);
    const auto more = pager.loadMore();
    ASSERT_TRUE(more);
    EXPECT_EQ(busyCount, 2);
    pager.receiveFailure(*more);
    EXPECT_EQ(idleCount, 2);
}

TEST_F(ListPagerControlsTest, AHeldPageOfAReloadLeavesTheControlsSpinning) {
    pager.receivePage(pager.refresh(), 10);
    // Pages 1 and 2 are loaded, so the reload below asks for two pages.
    pager.receivePage(*pager.loadMore(), 10);
    const auto batch = pager.reload();
    ASSERT_EQ(batch.size(), 2u);
    spin();
    // Page 2 is held and the controls keep spinning until the answer for page 1 completes the
    // batch.
    EXPECT_EQ(pager.receivePage(batch[1], 10), Outcome::Held);
    EXPECT_TRUE(spinning());
    EXPECT_EQ(pager.receivePage(batch[0], 10), Outcome::Replace);
    EXPECT_FALSE(spinning());
}

}  // namespace

TEST(ListPagerRows, FirstPageReplacesLaterPagesAppendAndStaleOnesLeaveTheRows) {
    // receiveRows returns whether the rows shown changed. The answer to the load-more made stale
    // by the refresh returns false and leaves the rows as they were.
    ListPager<int> pager;
    const auto first = pager.refresh();
    EXPECT_TRUE(pager.receiveRows(first, {1, 2}));
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(pager.lastChange(), ListPaging::Change::Refreshed);
    const auto second = pager.loadMore();
    ASSERT_TRUE(second);
    EXPECT_TRUE(pager.receiveRows(*second, {3, 4}));
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pager.lastChange(), ListPaging::Change::Appended);
    const auto third = pager.loadMore();
    ASSERT_TRUE(third);
    pager.refresh();  // makes the load-more stale
    EXPECT_FALSE(pager.receiveRows(*third, {5}));
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2, 3, 4}));
}

// The pages of a reload replace the rows together, in page order whatever order they arrive in; until the last
// one comes the rows shown stay. The rows of an abandoned reload never mix in.
TEST(ListPagerRows, AReloadReplacesTheRowsWithItsPagesInOrderOnceAllCame) {
    ListPager<int> pager;
    pager.receiveRows(pager.refresh(), {1, 2});
    pager.receiveRows(*pager.loadMore(), {3, 4});
    pager.receiveRows(*pager.loadMore(), {5});
    auto abandoned = pager.reload();
    ASSERT_EQ(abandoned.size(), 3u);
    EXPECT_FALSE(pager.receiveRows(abandoned[2], {90}));  // held, then made stale by the next reload
    const auto batch = pager.reload();
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_FALSE(pager.receiveRows(batch[2], {6}));
    // Both answers are held, so the rows shown are still the old five.
    EXPECT_FALSE(pager.receiveRows(batch[0], {1, 3}));
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(pager.receiveRows(abandoned[1], {91}));
    // The last page completes the batch, and the rows become the pages in page order: {1, 3} + {4,
    // 5} + {6}. The counter becomes 3, one per page.
    EXPECT_TRUE(pager.receiveRows(batch[1], {4, 5}));
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(pager.lastChange(), ListPaging::Change::Reloaded);
    EXPECT_EQ(pager.loadedPage(), 3);

    // A shorter reload stands on its own pages only.
    const auto shorter = pager.reload();
    // Pages 2 and 3 come back empty, so the counter stands on page 1 and the rows are only {7}.
    EXPECT_FALSE(pager.receiveRows(shorter[1], {}));
    EXPECT_FALSE(pager.receiveRows(shorter[2], {}));
    EXPECT_TRUE(pager.receiveRows(shorter[0], {7}));
    EXPECT_EQ(pager.rows(), (std::vector<int>{7}));
    EXPECT_EQ(pager.loadedPage(), 1);
}

TEST(ListPagerRows, RemovedRowsLeaveTheOthersInOrderAndThePagesCounted) {
    ListPager<int> pager;
    pager.receiveRows(pager.refresh(), {1, 2, 3});
    pager.receiveRows(*pager.loadMore(), {4});
    // The return value tells whether any row matched, which is why the predicate matching nothing
    // gives false.
    EXPECT_TRUE(pager.removeRowsIf([](int row) { return row == 2; }));
    EXPECT_FALSE(pager.removeRowsIf([](int row) { return row == 9; }));
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 3, 4}));
    // Removing a row does not change how many pages were loaded, so a reload still asks for both.
    EXPECT_EQ(pager.reload().size(), 2u);
}

// A typed page answer: its rows go to the rows; a refusal or an unusable answer ends the request with the tip to
// show; a transport failure with its error; each failure is told once, a stale answer not at all.
TEST(ListPagerAnswers, RowsRefusalsUnusableAnswersAndFailuresEachEndTheRequestOnce) {
    using PageAnswer = Answer<std::vector<int>>;
    ListPager<int> pager;
    int changed = 0;
    std::vector<ListFailure> failures;
    // Each answer goes through pager.receive, which counts row changes and collects the failures
    // it reports.
    const auto receive = [&](const ListPaging::Request& request, const PageAnswer& answer) {
        pager.receive(request, answer, [&] { ++changed; }, [&](const ListFailure& f) { failures.push_back(f); });
    };

    receive(pager.refresh(), PageAnswer::of({1, 2}));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2}));

    const struct {
        PageAnswer answer;
        const char* tip;
    } refusals[] = {{PageAnswer::refused(std::string("稍后再来")), "稍后再来"},
                    {PageAnswer::refused(std::nullopt), ServerMessage::kBusyTip},
                    {PageAnswer::unusable("not an object"), ServerMessage::kBusyTip}};
    // A refused answer leaves the counter at 1, so each loadMore asks for page 2 again, and
    // nextPage is still 2 afterwards. The tip is the server's message when one is given and
    // kBusyTip otherwise. An unusable answer also counts as refused.
    for (const auto& refusal : refusals) {
        failures.clear();
        receive(*pager.loadMore(), refusal.answer);
        ASSERT_EQ(failures.size(), 1u) << refusal.tip;
        EXPECT_TRUE(failures[0].refused);
        EXPECT_EQ(ServerMessage::failureText(failures[0].error), refusal.tip);
        EXPECT_FALSE(pager.isLoading());
    }
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(pager.nextPage(), 2);

    failures.clear();
    const platform::Error error("NSURLErrorDomain", -1004, "refused");
    const auto stale = *pager.loadMore();
    const auto fresh = pager.refresh();  // makes the load-more stale
    // A stale answer or error runs no callback, and receiveError returns an empty optional.
    receive(stale, PageAnswer::refused(std::string("旧的")));
    EXPECT_FALSE(pager.receiveError(stale, error));
    EXPECT_TRUE(failures.empty());
    // The live request's transport error comes back once, marked as not refused and carrying the
    // same error. The rows and the change count stay untouched.
    const auto failure = pager.receiveError(fresh, error);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->refused);
    EXPECT_EQ(failure->error, error);
    EXPECT_EQ(pager.rows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(changed, 1);
}
