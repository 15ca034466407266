// The sign-up list driven as a merchant uses it: rows page by page, the swipe buttons, the call and the verify,
// the empty list, and what failures and refusals leave on screen.

#include "tests/acceptance/MarketingListsFixture.h"

#include "marketing/ZPWGiftUsedCell.h"
#include "marketing/ZPWGiftUsedViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/graphics/Screen.h"

#include <algorithm>
#include <chrono>

using platform::testing::Driver;
using namespace platform::ui;
using server::Failure;

namespace acceptance {
namespace {

// The list endpoint; requestsTo, pagesAsked and serverIds look up the fixture server's records by
// this path.
constexpr const char* kList = "marketing/coupon/list/business";
constexpr const char* kDelete = "marketing/coupon/del";
// The tip the screen shows when an answer cannot be used; several cases below expect it instead of
// the server's own message.
constexpr const char* kBusy = "系统繁忙,稍后再试";

// Each test signs a merchant in, opens the sign-up screen from home, and then drives it through
// the fixture's driver and fake server.
class SignupListTest : public MarketingListsTest {
protected:
    // If signing in already failed fatally, the screen is not opened, so screen stays null and the
    // test's own checks report it.
    void open(const std::string& mobile = "13800000000", const std::string& password = "123456") {
        launchSignedIn(mobile, password);
        if (HasFatalFailure()) return;
        screen = openFromHome<ZPWGiftUsedViewController>("报名统计");
    }
    // Reads the view model rather than the table, so rows that are not laid out still count; a row
    // without couponId reads as "?" and keeps its place in comparisons.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& row : screen->viewModel()->giftArray()) ids.push_back(row->couponId.value_or("?"));
        return ids;
    }
    // The table reports a signed count; the cast lets it compare with unsigned literals such as
    // 10u.
    std::size_t rowsInTable() const { return static_cast<std::size_t>(screen->tableView()->numberOfRowsInSection(0)); }
    // The cell of row `row`, scrolled into view.
    std::shared_ptr<ZPWGiftUsedCell> cellAt(long row) {
        const IndexPath path{0, row};
        // Scrolls without animation and lays out first, because cellForRowAtIndexPath below gives
        // a cell only for a row on screen.
        screen->tableView()->scrollToRowAtIndexPath(path, TableViewScrollPosition::Middle, false);
        layout();
        // A cell of another type comes back null from the cast, and callers assert on that.
        return std::dynamic_pointer_cast<ZPWGiftUsedCell>(screen->tableView()->cellForRowAtIndexPath(path));
    }
    // Swipes row `row` open and taps its button `title`.
    void tapSwipeButton(long row, const std::string& title) {
        auto cell = cellAt(row);
        ASSERT_TRUE(cell);
        // The half second lets the swipe finish opening before isSwipeOpen is checked.
        driver.swipe(Driver::Direction::Left, cell);
        driver.advance(0.5);
        layout();
        ASSERT_TRUE(cell->isSwipeOpen());
        std::shared_ptr<Button> button;
        // Buttons are matched by their normal-state title; if two share a title, the last one
        // wins.
        for (const auto& candidate : cell->rightButtons())
            if (candidate->titleForState(ControlStateNormal) == title) button = candidate;
        ASSERT_TRUE(button);
        // tap reports false when the button cannot take the touch, for example under an overlay;
        // the title goes into the failure message.
        ASSERT_TRUE(driver.tap(button)) << title;
        driver.advance(0.5);
        layout();
    }
    // Answers arrive, then the overlay's closing animation ends (until then it takes every touch).
    void ready() {
        settle();
        driver.advance(0.4);
        // The second settle delivers whatever the 0.4 s advance let fire.
        settle();
    }
    void loadMore() {
        // Dragging past the end by the fixture's kOvershoot is what sets the load-more footer off.
        driver.dragPastEnd(screen->tableView(), kOvershoot);
        ready();
    }
    void pullDown() {
        driver.dragPastStart(screen->tableView());
        ready();
    }
    // The ids of the rows on screen now, top to bottom; none when the merchant looks at blank space.
    std::vector<std::string> idsOnScreen() const {
        const auto ids = shownIds();
        std::vector<std::string> shown;
        for (const auto& path : screen->tableView()->indexPathsForVisibleRows())
            if (path.row >= 0 && static_cast<std::size_t>(path.row) < ids.size()) shown.push_back(ids[path.row]);
        return shown;
    }
    // Takes its argument by value so the caller's order is kept; used where pages may be asked in
    // any order.
    static std::vector<std::string> sorted(std::vector<std::string> values) {
        std::sort(values.begin(), values.end());
        return values;
    }
    // True while either control still spins; tests expect false after every answer, success or
    // failure.
    bool listRefreshing() const {
        return screen->tableView()->refreshHeader()->isRefreshing() ||
               screen->tableView()->loadMoreFooter()->isRefreshing();
    }

    std::shared_ptr<ZPWGiftUsedViewController> screen;
};

TEST_F(SignupListTest, RowsShowNameTwoLineTimeAndPhoneAndLoadPageByPage) {
    // A slow first answer, so the overlay is seen.
    server.setFailure(kList, Failure::delayed(std::chrono::milliseconds(400)));
    open();
    // Cleared once the screen is open, so later list requests such as load-more are not slowed.
    server.clearFailures();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(overlayShown(screen->view()));
    EXPECT_TRUE(driver.isShowing("正在加载"));
    ready();
    EXPECT_FALSE(overlayShown(screen->view()));
    EXPECT_TRUE(driver.isShowing("报名统计"));
    // Ten rows, matching the pageSize of 10 the request carries.
    ASSERT_EQ(rowsInTable(), 10u);
    auto cell = cellAt(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "张伟");
    // The add time is split into a date line and a time line, the time indented by three spaces.
    EXPECT_EQ(cell->timeLabel()->text(), "2015-06-18\n   10:00:00");
    EXPECT_EQ(cell->phoneLabel()->text(), "13710000000");
    // Row height follows the screen height, so the 60-point check holds only on the 568-point
    // screen asserted here.
    ASSERT_EQ(Screen::main().bounds().height(), 568);
    EXPECT_NEAR(cell->frame().height(), 60, 1e-6);  // the layout table's row height at 568 points
    const auto first = requestsTo(kList);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].param("pageSize"), "10");
    EXPECT_EQ(first[0].param("pageNumber"), "1");
    EXPECT_EQ(first[0].param("token"), ZPWUserInfoManagerShared::sharedInstance().readToken());
    snapshot("signups-page-1");

    // The server holds 23 sign-ups: pages of 10, 10 and 3 give 10, 20 and then 23 rows.
    loadMore();
    EXPECT_EQ(rowsInTable(), 20u);
    loadMore();
    EXPECT_EQ(rowsInTable(), 23u);
    // Past the end: nothing added, and the next load-more asks for the same page again.
    loadMore();
    // After page 3 the counter reads 4; page 4 comes back empty, the counter stays, and both of
    // these load-mores ask for page 4.
    loadMore();
    const auto pages = pagesAsked(kList);
    EXPECT_EQ(folded(pages), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_GE(std::count(pages.begin(), pages.end(), "4"), 2);
    // Shown ids equal the server's list in order: no row doubled or skipped across pages.
    EXPECT_EQ(shownIds(), serverIds(kList, "couponId"));
    EXPECT_FALSE(listRefreshing());
    // The footer stays visible after the last page; only the empty list hides it.
    EXPECT_FALSE(screen->tableView()->loadMoreFooter()->isHidden());

    // Pull-down: page 1 replaces the rows.
    pullDown();
    // Back to 10 rows, not 23: a pull-down replaces the rows instead of adding page 1 to them.
    EXPECT_EQ(rowsInTable(), 10u);
    EXPECT_EQ(pagesAsked(kList).back(), "1");
    EXPECT_FALSE(listRefreshing());
}

TEST_F(SignupListTest, SwipeShowsCallAndVerifyAndTheCallOpensTheCleanedNumber) {
    open();
    ready();
    // A second page is loaded so rows 15 to 19, which hold the specially written numbers, exist.
    loadMore();
    tapSwipeButton(0, "拨号");
    snapshot("signups-call-alert");
    // Alert order: title, the phone number, cancel, call.
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"客户电话", "13710000000", "取消", "呼叫"}));
    ASSERT_TRUE(driver.tapAlertButton("呼叫"));
    ASSERT_FALSE(driver.openedURLs().empty());
    EXPECT_EQ(driver.openedURLs().back(), "tel://13710000000");
    // Making the call also closes the row's swipe.
    EXPECT_FALSE(cellAt(0)->isSwipeOpen());

    // Each row's number is written differently on the server, paired with the tel URL expected
    // once it is cleaned; row 17 keeps its leading plus.
    const std::pair<long, const char*> written[] = {
        {15, "tel://13710010965"}, {16, "tel://02885551234"}, {17, "tel://+8613710011696"}};
    for (const auto& [row, url] : written) {
        tapSwipeButton(row, "拨号");
        ASSERT_TRUE(driver.topAlert()) << row;
        ASSERT_TRUE(driver.tapAlertButton("呼叫"));
        EXPECT_EQ(driver.openedURLs().back(), url);
    }
    // "取消" calls nobody; a number without any digit, or none, offers no call.
    const auto opened = driver.openedURLs().size();
    tapSwipeButton(0, "拨号");
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    // Row 18 has a number without any digit and row 19 has none; neither shows an alert, and the
    // swipe still closes.
    for (long row : {18L, 19L}) {
        tapSwipeButton(row, "拨号");
        EXPECT_FALSE(driver.topAlert()) << row;
        EXPECT_FALSE(cellAt(row)->isSwipeOpen());
    }
    EXPECT_EQ(driver.openedURLs().size(), opened);
}

TEST_F(SignupListTest, VerifyDeletesAtTheServerTakesTheRowOutAndReloadsThePagesShown) {
    open();
    ready();
    loadMore();
    // Two pages are shown, so the reload after the verify must ask for pages 1 and 2.
    ASSERT_EQ(rowsInTable(), 20u);
    tapSwipeButton(0, "验证");
    snapshot("signups-verify-alert");
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "验证后报名者信息自动删除", "取消", "确定"}));
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    settle();
    EXPECT_FALSE(overlayShown(screen->view()));
    const auto deletes = requestsTo(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].method, "POST");
    // Row 0 is sign-up 2001, sent as a POST parameter together with the token.
    EXPECT_EQ(deletes[0].param("couponId"), "2001");
    EXPECT_EQ(driver.tipText(), "删除成功");
    // The verified row leaves at once.
    EXPECT_EQ(rowsInTable(), 19u);
    // The next row moves up straight away, before any reload.
    EXPECT_EQ(cellAt(0)->nameLabel()->text(), "王芳");

    // Nothing at 0.9 s, requests by 1.1 s: the reload goes out between those two times after the
    // delete.
    const auto asked = pagesAsked(kList).size();
    driver.advance(0.9);
    EXPECT_EQ(pagesAsked(kList).size(), asked);
    driver.advance(0.2);
    settle();
    // Both pages shown come again and replace the rows: the verified sign-up is gone, none twice, none skipped.
    const auto pages = pagesAsked(kList);
    // Sorted because the two pages may go out in either order; starting at `asked` keeps only the
    // reload's requests.
    EXPECT_EQ(sorted(std::vector<std::string>(pages.begin() + static_cast<long>(asked), pages.end())),
              (std::vector<std::string>{"1", "2"}));
    const auto all = serverIds(kList, "couponId");
    // The server list no longer holds 2001 at all.
    EXPECT_EQ(std::count(all.begin(), all.end(), "2001"), 0);
    // 20 rows: the first 20 of the 22 the server now holds.
    EXPECT_EQ(shownIds(), std::vector<std::string>(all.begin(), all.begin() + 20));
    EXPECT_EQ(cellAt(0)->nameLabel()->text(), "王芳");
}

// Verifying a row deep in the list: the row leaves and the rows around it stay on screen, before and after the
// reload that follows; nothing twice, nothing skipped.
TEST_F(SignupListTest, AVerifyDeepInTheListLeavesTheOtherRowsInPlace) {
    open();
    ready();
    loadMore();
    loadMore();
    // All three pages are loaded; row 18 sits in the second page.
    ASSERT_EQ(rowsInTable(), 23u);
    const auto before = shownIds();
    ASSERT_EQ(before[18], "2019");
    tapSwipeButton(18, "验证");
    // Taken after the swipe has scrolled row 18 into view and before the delete, so later checks
    // compare against where the merchant was reading.
    const double offset = screen->tableView()->contentOffset().y;
    const auto reading = idsOnScreen();
    ASSERT_FALSE(reading.empty());
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    settle();
    EXPECT_EQ(driver.tipText(), "删除成功");
    auto expected = before;
    // The expected list is the one before with the verified row cut out: 22 ids.
    expected.erase(expected.begin() + 18);
    EXPECT_EQ(shownIds(), expected);
    EXPECT_FALSE(idsOnScreen().empty());
    // The top visible row is the same one: taking the row out does not make the list jump.
    EXPECT_EQ(idsOnScreen().front(), reading.front());

    // 1.1 s gets past the reload delay measured in the previous test.
    driver.advance(1.1);
    settle();
    EXPECT_EQ(shownIds(), serverIds(kList, "couponId"));
    EXPECT_EQ(shownIds(), expected);
    const auto shown = idsOnScreen();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), reading.front());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "2019"), 0);
    // The offset may shrink by the row that left but never grows.
    EXPECT_LE(screen->tableView()->contentOffset().y, offset);
    driver.advance(2.5);
    snapshot("signups-after-verify");
}

TEST_F(SignupListTest, ComingBackReloadsThePagesShownAtTheMerchantsPlace) {
    open();
    ready();
    loadMore();
    loadMore();
    ASSERT_EQ(rowsInTable(), 23u);
    // Row 15 at the top puts the merchant's place in the second page, past the first screen.
    screen->tableView()->scrollToRowAtIndexPath(IndexPath{0, 15}, TableViewScrollPosition::Top, false);
    layout();
    const auto reading = idsOnScreen();
    ASSERT_FALSE(reading.empty());
    // Only requests made on coming back are counted after this.
    server.clearRequests();
    // Pushing a plain screen and popping it makes the sign-up list appear again.
    navigation->pushViewController(std::make_shared<ViewController>(), false);
    settle();
    navigation->popViewController(false);
    ready();
    // All three pages shown are asked again, in any order, and no fourth.
    EXPECT_EQ(sorted(pagesAsked(kList)), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(shownIds(), serverIds(kList, "couponId"));
    // The same rows are on screen as before leaving.
    EXPECT_EQ(idsOnScreen(), reading);
}

TEST_F(SignupListTest, AnIdThatIsNotANumberIsNeverSentAndNothingIsDeleted) {
    open();
    ready();
    loadMore();
    loadMore();
    // Row 20, the first of page 3, has an id that is not all digits.
    ASSERT_EQ(shownIds()[20], "A2021");
    tapSwipeButton(20, "验证");
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    settle();
    // The busy tip shows and no delete goes out: the id is turned down before any request.
    EXPECT_EQ(driver.tipText(), kBusy);
    EXPECT_TRUE(requestsTo(kDelete).empty());
    EXPECT_FALSE(overlayShown(screen->view()));
    // The server still holds all 23 sign-ups.
    EXPECT_EQ(serverIds(kList, "couponId").size(), 23u);
    // wholeCouponId gives nullopt for trailing letters, an empty string and a leading minus, and
    // the number for plain digits.
    EXPECT_EQ(ZPWGiftUsedViewController::wholeCouponId(std::string("2016abc")), std::nullopt);
    EXPECT_EQ(ZPWGiftUsedViewController::wholeCouponId(std::string("")), std::nullopt);
    EXPECT_EQ(ZPWGiftUsedViewController::wholeCouponId(std::string("-5")), std::nullopt);
    EXPECT_EQ(ZPWGiftUsedViewController::wholeCouponId(std::string("2016")), 2016);
}

TEST_F(SignupListTest, AnEmptyListSaysSoAndGoesBackTwoSecondsLater) {
    server.setFailure(kList, Failure::delayed(std::chrono::milliseconds(400)));
    // A second account, whose list the server answers with no rows.
    open("13900000000", "654321");
    server.clearFailures();
    EXPECT_TRUE(driver.isShowing("正在加载"));
    settle();
    EXPECT_EQ(driver.tipText(), "暂时没有报名者");
    // Unlike after the last page, the footer is hidden on an empty list.
    EXPECT_TRUE(screen->tableView()->loadMoreFooter()->isHidden());
    snapshot("signups-empty");
    // Still on top at 1.9 s, gone by 2.1 s: the screen goes back two seconds after the empty tip.
    driver.advance(1.9);
    EXPECT_EQ(navigation->topViewController(), screen);
    driver.advance(0.2);
    settle();
    EXPECT_NE(navigation->topViewController(), screen);
    // Only the home screen is left on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(SignupListTest, VerifyingTheLastSignupEmptiesTheTableAtOnce) {
    // The list holds one sign-up; once it is verified the list answers no rows.
    const char* one = R"({"code":100000,"message":"成功","resultCode":[{"couponId":"2001","userIcon":"",)"
                      R"("userMobile":"13710000000","userName":"张伟","addTime":"2015-06-18 10:00:00"}]})";
    // The list answers this one-row body until another failure replaces it.
    server.setFailure(kList, Failure::withBody(one));
    open();
    ready();
    ASSERT_EQ(rowsInTable(), 1u);
    tapSwipeButton(0, "验证");
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    settle();
    EXPECT_EQ(driver.tipText(), "删除成功");
    // Set before the reload fires, so the reload finds no rows.
    server.setFailure(kList, Failure::withBody(R"({"code":100000,"message":"成功","resultCode":[]})"));
    driver.advance(1.1);
    settle();
    EXPECT_EQ(driver.tipText(), "暂时没有报名者");
    EXPECT_EQ(rowsInTable(), 0u);
    // No cell is left on screen once the table is empty.
    EXPECT_TRUE(screen->tableView()->visibleCells().empty());
    // As with an empty first load, the screen goes back about two seconds after the tip.
    driver.advance(2.1);
    settle();
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(SignupListTest, RefusedOrUnusableListAnswersShowTheirTipAndKeepTheRows) {
    open();
    ready();
    ASSERT_EQ(rowsInTable(), 10u);
    struct Case {
        Failure failure;
        const char* tip;
    };
    // A refusal with a message shows it; a blank message, a null body and a server error show the
    // busy tip; a success whose payload is not an array counts as an empty page.
    const Case cases[] = {{Failure::withCode(100001, "报名列表暂不可用"), "报名列表暂不可用"},
                          {Failure::withCode(100001, "  "), kBusy},
                          {Failure::nullBody(), kBusy},
                          {Failure::withBody(R"({"code":100000,"message":"成功","resultCode":"none"})"), nullptr},
                          {Failure::serverError(), kBusy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip ? c.tip : "empty page");
        server.setFailure(kList, c.failure);
        // A plain drag without ready(); settle delivers the answer, and the checks below run while
        // the tip is up.
        driver.dragPastStart(screen->tableView());
        settle();
        EXPECT_FALSE(listRefreshing());
        EXPECT_FALSE(overlayShown(screen->view()));
        if (c.tip) {
            EXPECT_EQ(driver.tipText(), c.tip);
            // The failure leaves the ten rows loaded before.
            EXPECT_EQ(rowsInTable(), 10u);
        } else {
            // A success whose payload is not an array is an empty first page.
            EXPECT_EQ(driver.tipText(), "暂时没有报名者");
        }
        // Waits out the tip before the next case.
        driver.advance(2.5);
        settle();
        // The empty-page case is last: after its tip the screen goes back, as an empty list does,
        // so there is nothing more to check.
        if (!c.tip) return;
        // Refusals and failures leave the screen on top.
        EXPECT_EQ(navigation->topViewController(), screen);
    }
}

TEST_F(SignupListTest, AFailedLoadMoreLeavesThePageCounterAndEndsTheFooter) {
    open();
    ready();
    server.setFailure(kList, Failure::serverError());
    // Page 2 fails, so the counter stays at 2.
    loadMore();
    EXPECT_EQ(driver.tipText(), kBusy);
    EXPECT_FALSE(listRefreshing());
    EXPECT_EQ(rowsInTable(), 10u);
    server.clearFailures();
    // Lets the tip go before the next drag.
    driver.advance(2.5);
    loadMore();
    const auto pages = pagesAsked(kList);
    EXPECT_EQ(folded(pages), (std::vector<std::string>{"1", "2"}));
    // Page 2 is asked twice, once failing and once succeeding, then adds its ten rows.
    EXPECT_GE(std::count(pages.begin(), pages.end(), "2"), 2);
    EXPECT_EQ(rowsInTable(), 20u);
}

TEST_F(SignupListTest, RefusedOrUnusableDeleteAnswersShowATipAndNeverLeaveTheOverlay) {
    open();
    ready();
    // A refusal shows its message; a null body, an array body and a server error show the busy
    // tip.
    const std::pair<Failure, const char*> cases[] = {{Failure::withCode(100002, "报名信息不存在或已验证"), "报名信息不存在或已验证"},
                                                     {Failure::nullBody(), kBusy},
                                                     {Failure::arrayBody(), kBusy},
                                                     {Failure::serverError(), kBusy}};
    for (const auto& [failure, tip] : cases) {
        SCOPED_TRACE(tip);
        server.setFailure(kDelete, failure);
        // Row 0 each time, since no case deletes anything.
        tapSwipeButton(0, "验证");
        ASSERT_TRUE(driver.tapAlertButton("确定"));
        settle();
        EXPECT_FALSE(overlayShown(screen->view()));
        EXPECT_EQ(driver.tipText(), tip);
        driver.advance(2.5);
        settle();
        // The rows are unchanged once the tip has gone.
        EXPECT_EQ(rowsInTable(), 10u);
    }
    // Only the opening list request: no failed delete schedules a reload.
    EXPECT_EQ(pagesAsked(kList).size(), 1u);
}

TEST_F(SignupListTest, AnswersToARowThatIsGoneDoNothing) {
    open();
    ready();
    // The alert now open is for sign-up 2001.
    tapSwipeButton(0, "验证");
    ASSERT_TRUE(driver.topAlert());
    // Meanwhile the sign-up is verified elsewhere and the list reloads without it.
    const std::string token = ZPWUserInfoManagerShared::sharedInstance().readToken();
    // Deleted straight through the client, outside the screen.
    client.post(kDelete, {{"token", token}, {"couponId", "2001"}});
    // Only requests the screen makes from here on are counted.
    server.clearRequests();
    screen->refreshHttp();
    ready();
    // 2002 is first, so the row the alert was opened for has left the list.
    ASSERT_EQ(shownIds().front(), "2002");
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    settle();
    // Confirming the stale alert sends no delete.
    EXPECT_TRUE(requestsTo(kDelete).empty());
    EXPECT_FALSE(overlayShown(screen->view()));

    // A swipe-button notice from a cell that is no longer in the table does nothing either.
    ZPWGiftUsedCell stray(TableViewCellStyle::Default, std::string(ZPWGiftUsedCell::kReuseIdentifier));
    // The notice is answered with true, yet no alert appears.
    EXPECT_TRUE(screen->swipeTableCellTappedButtonAtIndex(stray, 1, SwipeDirection::RightToLeft, false));
    EXPECT_FALSE(driver.topAlert());
}

}  // namespace
}  // namespace acceptance
