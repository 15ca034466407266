// The signed-in application driven whole against the stand-in server with the virtual clock: the three tabs and
// their appearance, the announcements list with its paging, refresh, failures and detail, and the account tab with
// its service-phone call. The merchant signs in with the seed account (13800000000, station phone 4008123456).

#include "AppFixture.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/TextFontSize.h"
#include "account/ZPWFeedBackViewController.h"
#include "account/ZPWMyAccountCell.h"
#include "account/ZPWMyAccountViewController.h"
#include "app/ZPWTableBarController.h"
#include "marketing/ZPWAnnouncementDetailViewController.h"
#include "marketing/ZPWAnnouncementViewController.h"
#include "marketing/ZPWHomeViewController.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/text/Font.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace platform::ui;
using platform::testing::Driver;
using server::Failure;

namespace acceptance {
namespace {

constexpr const char* kList = "legal/notice/list";
constexpr const char* kEmptyPage = R"({"code":100000,"message":"成功","resultCode":[]})";

class SignedInTest : public AppTest {
protected:
    // Launches with the login data of the seed account stored (signed in on the server), as a merchant who signed
    // in earlier would; `stationPhone` is the stored service phone.
    void launchSignedIn(const std::string& stationPhone = "4008123456", Size screenSize = {320, 568}) {
        launchPastGuide([stationPhone, screenSize] {
            Screen::main().setBoundsSize(screenSize);
            storeLoginData();
            ZPWUserInfoManagerShared::sharedInstance().saveStatusAndStationPhone(stationPhone);
        });
        settle();
    }

    std::shared_ptr<ZPWTableBarController> tabBar() const {
        auto navigation = rootNavigation();
        return navigation ? std::dynamic_pointer_cast<ZPWTableBarController>(navigation->topViewController())
                          : nullptr;
    }
    template <class Screen>
    std::shared_ptr<Screen> tabScreen(std::size_t index) const {
        auto bar = tabBar();
        if (!bar || index >= bar->viewControllers().size()) return nullptr;
        auto navigation = std::dynamic_pointer_cast<NavigationController>(bar->viewControllers()[index]);
        return navigation ? std::dynamic_pointer_cast<Screen>(navigation->viewControllers().front()) : nullptr;
    }
    std::shared_ptr<ZPWAnnouncementViewController> announcements() const {
        return tabScreen<ZPWAnnouncementViewController>(1);
    }
    void selectTab(std::size_t index) {
        auto buttons = tabBar()->tabBar()->itemButtons();
        ASSERT_LT(index, buttons.size());
        driver.tap(buttons[index]);
        settle();
    }
    // The pages of the announcement list asked for since the last clearRequests, in order.
    std::vector<std::string> listPages() const {
        std::vector<std::string> pages;
        for (const auto& r : server().requests())
            if (r.path == kList) pages.push_back(r.param("pageNumber").value_or("?"));
        return pages;
    }
    std::size_t rows() const { return announcements()->viewModel()->dataArray().size(); }
    // Every announcement id of the list, in order.
    std::vector<std::string> listedIds() const {
        std::vector<std::string> ids;
        for (const auto& row : announcements()->viewModel()->dataArray()) ids.push_back(row->announcementID.value_or("?"));
        return ids;
    }
    // The ids of the rows on screen now, top to bottom; none when the merchant looks at blank space.
    std::vector<std::string> idsOnScreen() const {
        const auto& table = announcements()->tableView();
        const auto ids = listedIds();
        std::vector<std::string> shown;
        for (const auto& path : table->indexPathsForVisibleRows())
            if (path.row >= 0 && static_cast<std::size_t>(path.row) < ids.size()) shown.push_back(ids[path.row]);
        return shown;
    }
    // The seed's announcements 901 to 925, in order: none twice, none missing between.
    static std::vector<std::string> allSeedIds() {
        std::vector<std::string> ids;
        for (int id = 901; id <= 925; ++id) ids.push_back(std::to_string(id));
        return ids;
    }
    static std::vector<std::string> sorted(std::vector<std::string> values) {
        std::sort(values.begin(), values.end());
        return values;
    }
    // All three pages loaded and the list scrolled down to row 18; returns the ids on screen there.
    std::vector<std::string> scrollDeep() {
        loadMore();
        loadMore();
        EXPECT_EQ(rows(), 25u);
        announcements()->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(18, 0), TableViewScrollPosition::Top,
                                                             false);
        layout();
        driver.advance(3);
        server().clearRequests();
        const auto shown = idsOnScreen();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "919");
        return shown;
    }
    bool controlsSpinning() const {
        const auto& table = announcements()->tableView();
        return table->refreshHeader()->isRefreshing() || table->loadMoreFooter()->isRefreshing();
    }
    // A user drag past the end, then the answer and the overlay's fade-out.
    void loadMore() {
        driver.dragPastEnd(announcements()->tableView());
        settle();
        driver.advance(1);
    }
    void pullToRefresh() {
        driver.dragPastStart(announcements()->tableView());
        settle();
        driver.advance(1);
    }
    // Shows the announcements tab with page 1 loaded and the request record cleared.
    void openAnnouncements() {
        launchSignedIn();
        selectTab(1);
        ASSERT_EQ(rows(), 10u);
        driver.advance(3);  // tips and overlays gone
        server().clearRequests();
    }
    const server::StandInServer& server() const { return const_cast<SignedInTest*>(this)->AppTest::server(); }
    using AppTest::server;
};

TEST_F(SignedInTest, TheThreeTabsShowWithTheirItemsAndColoursAndHomeIsSelected) {
    launchSignedIn();
    auto bar = tabBar();
    ASSERT_TRUE(bar);
    const std::vector<std::string> titles = {"首页", "公告", "我的"};
    const std::vector<std::string> images = {"tab_1_normal", "tab_3_normal", "tab_4_normal"};
    const std::vector<std::string> selected = {"tab_1_selected", "tab_3_selected", "tab_4_selected"};
    ASSERT_EQ(bar->viewControllers().size(), 3u);
    const Color red = CommUtls::colorWithHexString("#ee5f50");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto item = bar->viewControllers()[i]->tabBarItem();
        EXPECT_EQ(item->title(), titles[i]);
        EXPECT_EQ(item->image()->name(), images[i]);
        EXPECT_EQ(item->selectedImage()->name(), selected[i]);
        const unsigned state = i == 0 ? ControlStateSelected : ControlStateNormal;
        EXPECT_EQ(item->titleColor(state, red), i == 0 ? Color::fromRGB255(236, 97, 77) : Color::fromRGB255(96, 96, 96));
        EXPECT_EQ(item->titleFont(state), Font::systemFont(12));
    }
    EXPECT_EQ(bar->selectedIndex(), 0u);
    EXPECT_EQ(driver.topScreenClass(), "ZPWHomeViewController");
    EXPECT_TRUE(driver.isShowing("首页"));
    EXPECT_TRUE(driver.isShowing("正在发布"));
    EXPECT_TRUE(listPages().empty());  // the announcements tab has not appeared yet
    snapshot("signed-in-home");

    // The banner is 148 points high on a 568-point screen; the panel half the width high, the publish entry a square.
    auto home = tabScreen<ZPWHomeViewController>(0);
    const Rect banner = Driver::windowFrame(*driver.findById("homeBanner"));
    ASSERT_EQ(Screen::main().bounds().height(), 568);
    EXPECT_DOUBLE_EQ(banner.height(), 148);
    EXPECT_DOUBLE_EQ(banner.minY(), 65);
    const double W = Screen::main().bounds().width();
    const Rect panel = Driver::windowFrame(*driver.findById("homeEntryPanel"));
    EXPECT_DOUBLE_EQ(panel.height(), W / 2);
    EXPECT_DOUBLE_EQ(panel.minY(), banner.maxY());
    const Rect publish = Driver::windowFrame(*driver.findById("homePublishEntry"));
    EXPECT_EQ(publish, Rect(0, panel.minY(), W / 2, W / 2 - 1));
    const Rect statistics = Driver::windowFrame(*driver.findById("homeDisseminateEntry"));
    const Rect signups = Driver::windowFrame(*driver.findById("homeEnrollEntry"));
    EXPECT_EQ(statistics, Rect(W / 2 + 1, panel.minY(), W / 2 - 1, W / 4 - 1));
    EXPECT_EQ(signups, Rect(W / 2 + 1, statistics.maxY() + 1, W / 2 - 1, W / 4 - 1));
}

TEST_F(SignedInTest, EachTabSwitchGivesTheScreenItsAppearanceAndAnnouncementsAsksForPageOneEachTime) {
    launchSignedIn();
    auto home = tabScreen<ZPWHomeViewController>(0);
    auto notices = announcements();
    auto account = tabScreen<ZPWMyAccountViewController>(2);
    EXPECT_TRUE(home->isVisible());

    const struct {
        std::size_t tab;
        std::vector<std::string> pages;
    } steps[] = {{1, {"1"}}, {2, {"1"}}, {1, {"1", "1"}}, {0, {"1", "1"}}, {1, {"1", "1", "1"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tab);
        selectTab(step.tab);
        EXPECT_EQ(home->isVisible(), step.tab == 0);
        EXPECT_EQ(notices->isVisible(), step.tab == 1);
        EXPECT_EQ(account->isVisible(), step.tab == 2);
        EXPECT_EQ(listPages(), step.pages);
    }
    EXPECT_EQ(rows(), 10u);  // replaced each time, never appended
    driver.advance(3);
    snapshot("signed-in-announcements");
}

TEST_F(SignedInTest, LoadMoreAppendsTheNextPagesUntilTheShortLastOne) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    auto table = announcements()->tableView();
    EXPECT_FALSE(table->loadMoreFooter()->isHidden());
    loadMore();
    EXPECT_EQ(rows(), 20u);
    loadMore();
    EXPECT_EQ(rows(), 25u);  // the last page has five
    // Past the end: nothing added, and the next load-more asks for the same page again.
    loadMore();
    loadMore();
    EXPECT_EQ(rows(), 25u);
    EXPECT_EQ(listPages(), (std::vector<std::string>{"2", "3", "4", "4"}));
    EXPECT_FALSE(controlsSpinning());
    EXPECT_EQ(announcements()->viewModel()->dataArray()[24]->title, std::optional<std::string>("平台服务协议更新"));
}

TEST_F(SignedInTest, FailedLoadMoreKeepsTheRowsAndAsksForTheSamePageAgain) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    server().setFailure(kList, Failure::serverError());
    loadMore();
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("系统繁忙,稍后再试"));
    EXPECT_EQ(rows(), 10u);
    EXPECT_FALSE(controlsSpinning());
    driver.advance(3);
    server().clearFailures();
    loadMore();
    EXPECT_EQ(rows(), 20u);
    EXPECT_EQ(listPages(), (std::vector<std::string>{"2", "2"}));
}

TEST_F(SignedInTest, AnEmptyFirstPageShowsTheTipAndHidesLoadMore) {
    server().setFailure(kList, Failure::withBody(kEmptyPage));
    launchSignedIn();
    selectTab(1);
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("暂时没有公告信息"));
    EXPECT_EQ(rows(), 0u);
    EXPECT_TRUE(announcements()->tableView()->loadMoreFooter()->isHidden());
    snapshot("signed-in-announcements-empty");
}

TEST_F(SignedInTest, RefusalsAndUnusableAnswersShowAMessageAndKeepTheRows) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    const struct {
        Failure failure;
        std::string tip;
    } cases[] = {
        {Failure::withCode(100001, "公告查询失败"), "公告查询失败"},
        {Failure::withBody(R"({"code":100001,"message":""})"), "系统繁忙,稍后再试"},
        {Failure::withBody(R"({"code":100000,"message":"成功","resultCode":"none"})"), "系统繁忙,稍后再试"},
        {Failure::arrayBody(), "系统繁忙,稍后再试"},
        {Failure::nullBody(), "系统繁忙,稍后再试"},
        {Failure::notJson(), "系统繁忙,稍后再试"},
        {Failure::serverError(), "系统繁忙,稍后再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        server().setFailure(kList, c.failure);
        pullToRefresh();
        EXPECT_EQ(driver.tipText(), std::optional<std::string>(c.tip));
        EXPECT_EQ(rows(), 10u);
        EXPECT_FALSE(controlsSpinning());
        driver.advance(3);
        EXPECT_TRUE(driver.findAll<ProgressHUD>().empty());
    }
}

TEST_F(SignedInTest, ARowOpensItsDetailAndBackDoesNotDuplicateTheRows) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    loadMore();
    ASSERT_EQ(rows(), 20u);
    const auto row = announcements()->viewModel()->dataArray()[0];
    announcements()->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), TableViewScrollPosition::Top, false);
    layout();
    driver.tapText(*row->title);
    driver.advance(1);
    layout();
    auto detail = std::dynamic_pointer_cast<ZPWAnnouncementDetailViewController>(driver.topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->mainTitleLabel()->text(), *row->title);
    EXPECT_EQ(detail->secondTitleLabel()->text(), *row->content);
    EXPECT_TRUE(driver.isShowing("公告详情"));
    EXPECT_TRUE(tabBar()->tabBar()->isHidden() || !Driver::isVisible(*tabBar()->tabBar()));
    snapshot("signed-in-announcement-detail");

    server().clearRequests();
    driver.tapId("navgationBarLeftButton");
    driver.advance(1);
    settle();
    EXPECT_EQ(driver.topScreenClass(), "ZPWAnnouncementViewController");
    // Both pages shown are asked for again and replace the rows together: page 2 is not appended a second time.
    EXPECT_EQ(sorted(listPages()), (std::vector<std::string>{"1", "2"}));
    const auto all = allSeedIds();
    EXPECT_EQ(listedIds(), std::vector<std::string>(all.begin(), all.begin() + 20));
}

// Back from a detail opened deep in the list, or back on the tab after another one, the merchant sees the rows
// they were reading, at the same place, refreshed from the server: every page shown asked for again, none twice.
TEST_F(SignedInTest, BackFromADetailOrAnotherTabShowsTheRowsTheMerchantWasReading) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    const auto table = announcements()->tableView();
    const std::vector<std::string> reading = scrollDeep();
    const double offset = table->contentOffset().y;

    // A detail opened from a row on screen.
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(IndexPath::forRow(19, 0))));
    driver.advance(1);
    layout();
    ASSERT_EQ(driver.topScreenClass(), "ZPWAnnouncementDetailViewController");
    driver.tapId("navgationBarLeftButton");
    driver.advance(1);
    settle();
    ASSERT_EQ(driver.topScreenClass(), "ZPWAnnouncementViewController");
    EXPECT_EQ(sorted(listPages()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listedIds(), allSeedIds());
    EXPECT_EQ(idsOnScreen(), reading);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, offset);
    driver.advance(3);
    snapshot("announcements-after-back");

    // Another tab and back.
    server().clearRequests();
    selectTab(2);
    selectTab(1);
    EXPECT_EQ(sorted(listPages()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listedIds(), allSeedIds());
    EXPECT_EQ(idsOnScreen(), reading);
    driver.advance(3);
    snapshot("announcements-after-tab-switch");

    // A pull-down shows page 1 from the top.
    pullToRefresh();
    EXPECT_EQ(rows(), 10u);
    EXPECT_EQ(table->contentOffset().y, 0);
    ASSERT_FALSE(idsOnScreen().empty());
    EXPECT_EQ(idsOnScreen().front(), "901");
}

// While the pages of a reload are on their way the rows shown stay; a failure of one of them keeps them too.
TEST_F(SignedInTest, AFailedReloadKeepsTheRowsOnScreen) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    const std::vector<std::string> reading = scrollDeep();
    server().setFailure(kList, Failure::serverError());
    selectTab(2);
    selectTab(1);
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("系统繁忙,稍后再试"));
    EXPECT_EQ(listedIds(), allSeedIds());
    EXPECT_EQ(idsOnScreen(), reading);
    EXPECT_FALSE(controlsSpinning());
    driver.advance(3);
    EXPECT_TRUE(driver.findAll<ProgressHUD>().empty());
    // The counter stayed on page 3: the next load-more asks for page 4.
    server().clearFailures();
    server().clearRequests();
    loadMore();
    EXPECT_EQ(listPages(), std::vector<std::string>{"4"});
}

// Each tab's view spans the screen with the tab bar drawn over it: home and the account tab as their Parts draw
// them, the announcements table from the bar's bottom to 44 points above the screen's bottom, under the tab bar.
TEST_F(SignedInTest, TheTabsSpanTheScreenUnderTheTabBarOnEveryScreenSize) {
    // The banner's height: the layout table's 148 at 568 points, and 148 x 667 / 568 worked out by hand.
    const struct {
        Size size;
        double bannerHeight;
    } screens[] = {{{320, 568}, 148}, {{375, 667}, 173.7957746}};
    for (const auto& [size, bannerHeight] : screens) {
        SCOPED_TRACE(size.height);
        ASSERT_NO_FATAL_FAILURE(launchSignedIn("4008123456", size));
        const double W = size.width, H = size.height;
        const auto name = [&](const std::string& tab) {
            return "tab-" + tab + "_" + std::to_string(int(W)) + "x" + std::to_string(int(H));
        };
        auto bar = tabBar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(Driver::windowFrame(*bar->tabBar()), Rect(0, H - 49, W, 49));
        EXPECT_EQ(bar->view()->subviews().back(), bar->tabBar());  // in front of the tab's view

        // Home.
        EXPECT_EQ(Driver::windowFrame(*bar->viewControllers()[0]->view()), Rect(0, 0, W, H));
        const Rect banner = Driver::windowFrame(*driver.findById("homeBanner"));
        EXPECT_NEAR(banner.height(), bannerHeight, 1e-6);
        EXPECT_EQ(banner.origin, (Point{0, 65}));
        EXPECT_EQ(banner.width(), W);
        const Rect panel = Driver::windowFrame(*driver.findById("homeEntryPanel"));
        EXPECT_EQ(panel, Rect(0, banner.maxY(), W, W / 2));
        EXPECT_EQ(Driver::windowFrame(*driver.findById("homePublishEntry")), Rect(0, panel.minY(), W / 2, W / 2 - 1));
        EXPECT_EQ(Driver::windowFrame(*driver.findById("homeEnrollEntry")),
                  Rect(W / 2 + 1, panel.minY() + W / 4, W / 2 - 1, W / 4 - 1));
        snapshot(name("home"));

        // Announcements.
        selectTab(1);
        EXPECT_EQ(Driver::windowFrame(*bar->viewControllers()[1]->view()), Rect(0, 0, W, H));
        const Rect table = Driver::windowFrame(*announcements()->tableView());
        EXPECT_EQ(table, Rect(0, 65, W, H - 44 - 65));
        EXPECT_GE(table.maxY(), H - 49);  // no band between the list and the tab bar
        driver.advance(3);
        snapshot(name("announcements"));

        // Account: the table from the bar's bottom less 1 to the screen's bottom; header, band and rows.
        selectTab(2);
        auto account = tabScreen<ZPWMyAccountViewController>(2);
        EXPECT_EQ(Driver::windowFrame(*bar->viewControllers()[2]->view()), Rect(0, 0, W, H));
        EXPECT_EQ(Driver::windowFrame(*account->tableView()), Rect(0, 64, W, H - 64));
        EXPECT_EQ(Driver::windowFrame(*account->headerView()), Rect(0, 64, W, 100));
        const auto cellFrame = [&](long section, long row) {
            return Driver::windowFrame(*account->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, section)));
        };
        EXPECT_EQ(cellFrame(0, 0), Rect(0, 164, W, 40));
        EXPECT_EQ(cellFrame(1, 0), Rect(0, 220, W, 40));
        EXPECT_EQ(cellFrame(1, 1), Rect(0, 260, W, 40));
        EXPECT_EQ(Driver::windowFrame(*driver.findByText("账号: 13800000000")), Rect(0, 129, W, 20));
        snapshot(name("account"));
    }
}

// A megabyte-long announcement opens in about a second, not most of a minute: the bubble is sized by the lines the
// screen can show and the label's own measure lays the text out in pieces of whole paragraphs; the text shown is
// the content and reaches past the screen's bottom.
TEST_F(SignedInTest, AMegabyteAnnouncementOpensItsDetailAtOnceFilledToTheScreen) {
    const std::string paragraph =
        "为了让每一位商家都能顺利完成广告投放现将广告投放的规范要求审核时限和节假日安排统一说明如下\n\n"
        "Please read the whole notice before you publish 😀\n";
    std::string content;
    while (content.size() < (std::size_t{1} << 20)) content += paragraph;
    nlohmann::json page = nlohmann::json::parse(kEmptyPage);
    page["resultCode"].push_back({{"id", "1"}, {"title", "长公告"}, {"content", content}, {"add_time", "2015-06-03 10:00"}});
    server().setFailure(kList, Failure::withBody(page.dump()));
    launchSignedIn();
    selectTab(1);
    ASSERT_EQ(rows(), 1u);
    driver.advance(3);

    // The push's second on the virtual clock; how long it takes in real time is the benchmarks' to measure.
    announcements()->tableView()->selectRowAsUser(IndexPath::forRow(0, 0));
    driver.advance(1);
    layout();
    snapshot("signed-in-announcement-detail-megabyte");

    auto detail = std::dynamic_pointer_cast<ZPWAnnouncementDetailViewController>(driver.topViewController());
    ASSERT_TRUE(detail);
    const auto& label = detail->secondTitleLabel();
    EXPECT_EQ(label->text(), content);
    const Rect shown = label->convertRectTo(label->bounds(), nullptr);
    EXPECT_GE(shown.maxY(), Screen::main().bounds().height());
    // Pinned inside the bubble, 10 above its bottom, whatever the text's own size.
    EXPECT_NEAR(label->frame().maxY(), detail->bgImageView()->bounds().height() - 10, 0.01);
}

TEST_F(SignedInTest, TheLastLineOfALongAnnouncementFitsTheBubble) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    loadMore();
    const auto& data = announcements()->viewModel()->dataArray();
    ASSERT_EQ(data.size(), 20u);
    ASSERT_EQ(data[12]->announcementID, std::optional<std::string>("913"));
    announcements()->tableView()->selectRowAsUser(IndexPath::forRow(12, 0));
    driver.advance(1);
    layout();
    auto detail = std::dynamic_pointer_cast<ZPWAnnouncementDetailViewController>(driver.topViewController());
    ASSERT_TRUE(detail);
    const auto& label = detail->secondTitleLabel();
    const double needed = TextFontSize::heightWithFont(Font::systemFont(12), label->bounds().width(), label->text());
    EXPECT_GT(needed, 200);  // many lines
    EXPECT_GE(label->bounds().height() + 0.5, needed);
    snapshot("signed-in-announcement-detail-long");
}

TEST_F(SignedInTest, AReturnToTheTabDropsTheLoadMoreStillUnderWay) {
    ASSERT_NO_FATAL_FAILURE(openAnnouncements());
    // Page 2 answers late; meanwhile the merchant leaves the tab and comes back, which asks for page 1.
    server().setFailure(kList, Failure::delayed(std::chrono::milliseconds(1500)));
    driver.dragPastEnd(announcements()->tableView());
    ASSERT_TRUE(server().waitForRequests(1, std::chrono::seconds(60)));
    server().clearFailures();
    driver.tap(tabBar()->tabBar()->itemButtons()[2]);
    driver.tap(tabBar()->tabBar()->itemButtons()[1]);
    ASSERT_TRUE(server().waitForRequests(2, std::chrono::seconds(60)));
    settle();  // both answers, page 1 first
    driver.advance(1);
    EXPECT_EQ(listPages(), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(rows(), 10u);
    EXPECT_EQ(*announcements()->viewModel()->dataArray()[0]->announcementID, "901");
    EXPECT_FALSE(controlsSpinning());
    EXPECT_TRUE(driver.findAll<ProgressHUD>().empty());
    // The counter stayed with page 1: the next load-more asks for page 2 and appends it once.
    loadMore();
    EXPECT_EQ(rows(), 20u);
    EXPECT_EQ(*announcements()->viewModel()->dataArray()[10]->announcementID, "911");
}

TEST_F(SignedInTest, TheAccountTabShowsTheStoredPhoneAndVersionAndCallsTheServicePhone) {
    launchSignedIn("400-812-3456");
    selectTab(2);
    EXPECT_TRUE(driver.isShowing("账号: 13800000000"));
    EXPECT_TRUE(driver.isShowing("服务电话: 400-812-3456"));
    EXPECT_TRUE(driver.isShowing("V" + platform::Bundle::main().shortVersionString()));
    EXPECT_TRUE(driver.isShowing("关于我们"));
    EXPECT_TRUE(driver.isShowing("意见反馈"));
    auto account = tabScreen<ZPWMyAccountViewController>(2);
    EXPECT_FALSE(account->tableView()->isScrollEnabled());
    // The service-phone row has no rule; both rows below the band have one.
    auto cell = [&](long section, long row) {
        return std::dynamic_pointer_cast<ZPWMyAccountCell>(
            account->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, section)));
    };
    EXPECT_TRUE(cell(0, 0)->lineView()->isHidden());
    EXPECT_FALSE(cell(1, 0)->lineView()->isHidden());
    EXPECT_FALSE(cell(1, 1)->lineView()->isHidden());
    snapshot("signed-in-account");

    driver.tapText("服务电话: 400-812-3456");
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"服务电话", "400-812-3456", "取消", "呼叫"}));
    snapshot("signed-in-account-call");
    ASSERT_TRUE(driver.tapAlertButton("呼叫"));
    EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{"tel://4008123456"});
    driver.tapText("服务电话: 400-812-3456");
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    EXPECT_EQ(driver.openedURLs().size(), 1u);
}

TEST_F(SignedInTest, AServicePhoneWithoutADigitOffersNoCall) {
    for (const std::string phone : {"", "暂无"}) {
        SCOPED_TRACE(phone);
        launchSignedIn(phone);
        selectTab(2);
        EXPECT_TRUE(driver.isShowing("服务电话: " + phone));
        driver.tapText("服务电话: " + phone);
        EXPECT_EQ(driver.topAlert(), nullptr);
        EXPECT_TRUE(driver.openedURLs().empty());
    }
}

TEST_F(SignedInTest, TheHomeEntriesPushANewScreenEachTimeWithTheTabBarHidden) {
    launchSignedIn();
    const struct {
        const char* entry;
        const char* screen;
    } entries[] = {{"homePublishEntry", "ZPWBoxInfoViewController"},
                   {"homeDisseminateEntry", "ZPWMarketingViewController"},
                   {"homeEnrollEntry", "ZPWGiftUsedViewController"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.screen);
        std::shared_ptr<ViewController> previous;
        for (int visit = 0; visit < 2; ++visit) {
            driver.tapId(e.entry);
            driver.advance(1);
            settle();
            auto top = driver.topViewController();
            ASSERT_TRUE(top);
            EXPECT_EQ(top->className(), e.screen);
            EXPECT_TRUE(top->hidesBottomBarWhenPushed());
            EXPECT_TRUE(tabBar()->tabBar()->isHidden());
            EXPECT_NE(top, previous);  // a new screen each time
            previous = top;
            driver.advance(3);
            driver.tapId("navgationBarLeftButton");
            driver.advance(1);
            settle();
            ASSERT_EQ(driver.topScreenClass(), "ZPWHomeViewController");
            EXPECT_FALSE(tabBar()->tabBar()->isHidden());
        }
    }
}

TEST_F(SignedInTest, TheAccountTabOpensSettingsAboutAndFeedback) {
    launchSignedIn();
    selectTab(2);
    auto open = [&](const std::function<void()>& tap, const char* screen) {
        SCOPED_TRACE(screen);
        tap();
        driver.advance(1);
        settle();
        auto top = driver.topViewController();
        EXPECT_EQ(top ? top->className() : "", screen);
        EXPECT_TRUE(tabBar()->tabBar()->isHidden());
        return top;
    };
    auto back = [&] {
        driver.tapId("navgationBarLeftButton");
        driver.advance(1);
        settle();
        EXPECT_EQ(driver.topScreenClass(), "ZPWMyAccountViewController");
    };
    // Anywhere on the red header, the label included.
    const Rect label = Driver::windowFrame(*driver.findByText("账号: 13800000000"));
    open([&] { driver.tap(Point{label.midX(), label.midY()}); }, "ZPWSettingViewController");
    back();
    open([&] { driver.tapText("关于我们"); }, "ZPWAboutUsViewController");
    back();
    auto feedback =
        std::dynamic_pointer_cast<ZPWFeedBackViewController>(open([&] { driver.tapText("意见反馈"); }, "ZPWFeedBackViewController"));
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(feedback->successfulBlock());
    back();
    // After a sent feedback the account tab says so, whatever the callback is given.
    feedback->successfulBlock()("0");
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("发送成功"));
}

}  // namespace
}  // namespace acceptance
