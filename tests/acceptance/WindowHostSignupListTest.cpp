// The sign-up list in the SDL window as a merchant uses it at a desktop, with the system's own pointer, wheel and
// keyboard (xdotool): the wheel down to the end (every page loaded), a row dragged open, 验证 and Return, the
// wheel back to the top a notch or two at a time. The top rows then keep the rules between them that a new list
// shows. The application runs against the stand-in server on the virtual clock.

#include "tests/acceptance/MarketingListsFixture.h"

#include "marketing/ZPWGiftUsedCell.h"
#include "marketing/ZPWGiftUsedViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "tests/support/SystemInput.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace acceptance {
namespace {

using namespace platform::ui;
using platform::render::Pixel;
using platform::render::RenderSurface;
using platform::render::WindowHost;

class WindowHostSignupListTest : public MarketingListsTest {
protected:
    void SetUp() override {
        if (const auto reason = testsupport::systemInputUnavailable()) GTEST_SKIP() << *reason;
        MarketingListsTest::SetUp();
        launchSignedIn();
        if (HasFatalFailure()) return;
        host.emplace();
        ASSERT_TRUE(host->open(title));
        ASSERT_TRUE(window.find());
    }
    void TearDown() override {
        host.reset();
        MarketingListsTest::TearDown();
    }

    int xdotool(Point point, const std::string& then) const { return window.xdotool(point, then); }
    // Turns of the window host on the real clock, the virtual clock a frame on each, until `done` (60 s at most).
    bool framesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) {
            host->frame();
            driver.runPending();
            driver.advance(1.0 / 60);
        }
        host->frame();
        return done();
    }
    // A few more turns: what moves on its own comes to rest and the window shows the last of it.
    void framesFor(int turns) {
        for (int i = 0; i < turns; ++i) {
            host->frame();
            driver.runPending();
            driver.advance(1.0 / 60);
        }
    }
    Point centerOf(const View& view) {
        return view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr);
    }
    long rows() const { return screen->tableView()->numberOfRowsInSection(0); }
    bool loading() const {
        return screen->tableView()->refreshHeader()->isRefreshing() ||
               screen->tableView()->loadMoreFooter()->isRefreshing();
    }
    // What the window shows, a few points in from the left, on the first pixel row under each of the top five
    // rows (where each row's rule lies) and just above it (the row itself).
    struct RuleSample {
        Pixel rule, row;
        bool operator==(const RuleSample&) const = default;
    };
    std::vector<RuleSample> rulesOfTopRows() {
        std::vector<RuleSample> samples;
        const double scale = Screen::main().scale();
        const RenderSurface& shown = host->shownFrame();
        for (long row = 0; row < 5; ++row) {
            const auto cell = screen->tableView()->cellForRowAtIndexPath({0, row});
            if (!cell) break;
            const Point bottom = cell->convertPointTo({5, cell->bounds().height()}, nullptr);
            const int x = static_cast<int>(bottom.x * scale);
            const int y = static_cast<int>(std::floor(bottom.y * scale));
            samples.push_back({shown.pixel(x, y), shown.pixel(x, y - 2)});
        }
        return samples;
    }

    const std::string title = "window sign-up list test";
    std::optional<WindowHost> host;
    testsupport::SystemWindow window{title};
    std::shared_ptr<ZPWGiftUsedViewController> screen;
};

TEST_F(WindowHostSignupListTest, AfterAVerifyAndTheWheelBackToTheTopTheRowsKeepTheirRules) {
    screen = openFromHome<ZPWGiftUsedViewController>("报名统计");
    ASSERT_TRUE(screen);
    auto table = screen->tableView();
    ASSERT_TRUE(framesUntil([&] { return rows() == 10 && !loading(); }));
    framesFor(30);
    const Point overList = centerOf(*table);
    // A new list: a rule shows under each of its top rows.
    const auto fresh = rulesOfTopRows();
    ASSERT_EQ(fresh.size(), 5u);
    for (const auto& sample : fresh) EXPECT_NE(sample.rule, sample.row);

    // The wheel down until every page is loaded and the end is reached.
    ASSERT_TRUE(framesUntil([&] {
        if (rows() < 23 || loading()) {
            if (!loading()) xdotool(overList, "click --repeat 10 --delay 5 5");
            framesFor(6);
            return false;
        }
        return true;
    })) << rows();
    ASSERT_EQ(xdotool(overList, "click --repeat 30 --delay 5 5"), 0);
    ASSERT_TRUE(framesUntil([&] { return !loading(); }));
    framesFor(30);

    // The row above the last dragged to the left: its buttons show.
    const long row = rows() - 2;
    table->scrollToRowAtIndexPath({0, row}, TableViewScrollPosition::Middle, false);
    framesFor(10);
    auto cell = std::dynamic_pointer_cast<ZPWGiftUsedCell>(table->cellForRowAtIndexPath({0, row}));
    ASSERT_TRUE(cell);
    const Point start = centerOf(*cell);
    ASSERT_EQ(xdotool(start, "mousedown 1"), 0);
    framesFor(2);
    for (int step = 1; step <= 8; ++step) {
        ASSERT_EQ(xdotool({start.x - step * 20, start.y}, ""), 0);
        framesFor(2);
    }
    ASSERT_EQ(xdotool({start.x - 160, start.y}, "mouseup 1"), 0);
    ASSERT_TRUE(framesUntil([&] { return cell->isSwipeOpen(); }));
    framesFor(30);
    std::shared_ptr<Button> verify;
    for (const auto& button : cell->rightButtons())
        if (button->titleForState(ControlStateNormal) == "验证") verify = button;
    ASSERT_TRUE(verify);
    ASSERT_EQ(xdotool(centerOf(*verify), "click 1"), 0);
    ASSERT_TRUE(framesUntil([] { return AlertView::topAlert() != nullptr; }));
    framesFor(30);
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "验证后报名者信息自动删除", "取消", "确定"}));
    // Return answers the alert with its last button, 确定.
    ASSERT_EQ(xdotool(overList, "key Return"), 0);
    ASSERT_TRUE(framesUntil([] { return AlertView::topAlert() == nullptr; }));
    driver.waitForNetwork(60);
    driver.advance(0.5);
    driver.waitForNetwork(60);
    ASSERT_TRUE(framesUntil([&] {
        driver.waitForNetwork(0.05);
        return rows() < 23 && !loading();
    })) << rows() << " rows, loading " << loading() << ", deletes asked " << requestsTo("marketing/coupon/del").size();
    framesFor(120);

    // The wheel back to the top.
    ASSERT_TRUE(framesUntil([&] {
        if (table->contentOffset().y > -table->adjustedContentInset().top + 0.5) {
            // A notch or two at a time, as a hand turns the wheel: the rows come back into view one by one.
            xdotool(overList, "click --repeat 2 --delay 5 4");
            framesFor(6);
            return false;
        }
        return true;
    })) << table->contentOffset().y;
    ASSERT_TRUE(framesUntil([&] { return !loading(); }));
    framesFor(120);

    // The top rows keep the rules a new list shows.
    EXPECT_EQ(rulesOfTopRows(), fresh) << "the rules between the top rows are not those of a new list";
    host->shownFrame().writePNG(platform::testing::Driver::snapshotDirectory() + "/window-signups-after-verify.png");
}

}  // namespace
}  // namespace acceptance
