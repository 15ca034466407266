/*
 * Tests the queued alert views: button numbering, one alert at a time on the key window, touches
 * over other views, and dismissal without a tap. AlertTest makes its window key before each test
 * so shown alerts have a window to join. Its recorder turns each button callback into a
 * "name:index" string in the shared taps list. The index cases fix the numbering: the cancel
 * button, when there is one, is 0 and the others follow; an index with no button changes nothing
 * and leaves the alert up.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/controllers/Window.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

class AlertTest : public VirtualClockTest {
protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        window->makeKeyAndVisible();
    }
    AlertView::Handler recorder(const std::string& name) {
        return [this, name](AlertView&, long index) { taps.push_back(name + ":" + std::to_string(index)); };
    }

    // Shown alerts join this window, as the queue test checks through superview.
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::vector<std::string> taps;
};

struct IndexCase {
    const char* name;
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    long tapped;
    // Empty means the tapped index has no button, so neither the handler nor the dismissal may
    // happen.
    std::optional<std::string> expectedTitle;
};

class AlertIndexTest : public AlertTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(AlertIndexTest, CancelIsZeroAndOthersFollow) {
    const auto& c = GetParam();
    auto alert = AlertView::showWithTitle("t", "m", c.cancel, c.others, recorder("a"));
    EXPECT_EQ(alert->buttonTitleAtIndex(c.tapped), c.expectedTitle);
    alert->clickButtonAtIndex(c.tapped);
    if (c.expectedTitle) {
        EXPECT_EQ(taps, (std::vector<std::string>{"a:" + std::to_string(c.tapped)}));
        EXPECT_FALSE(AlertView::topAlert());
    } else {
        EXPECT_TRUE(taps.empty());
        EXPECT_EQ(AlertView::topAlert(), alert);
    }
}

// In noCancel there is no cancel button, so the others start at 0 and index 1 is "b"; outOfRange
// has two buttons, so index 2 is past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertIndexTest,
    ::testing::Values(IndexCase{"cancel", "稍后再说", {"现在更新"}, 0, "稍后再说"},
                      IndexCase{"firstOther", "稍后再说", {"现在更新"}, 1, "现在更新"},
                      IndexCase{"onlyCancel", "重新登录", {}, 0, "重新登录"},
                      IndexCase{"noCancel", std::nullopt, {"a", "b"}, 1, "b"},
                      IndexCase{"outOfRange", "取消", {"呼叫"}, 2, std::nullopt},
                      IndexCase{"negative", "取消", {}, -1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, AlertsQueueAndShowOneAfterAnother) {
    auto first = AlertView::showWithTitle("提示", "one", "重新登录", {}, recorder("first"));
    auto second = AlertView::showWithTitle("提示", "two", "重新登录", {}, recorder("second"));
    // visibleAlerts keeps the queue in show order, but only the front alert is visible and in the
    // window.
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(first->superview(), window);
    EXPECT_FALSE(second->superview());

    // Dismissing the front alert moves the next one into the window.
    first->clickButtonAtIndex(0);
    EXPECT_EQ(AlertView::topAlert(), second);
    EXPECT_EQ(second->superview(), window);
    EXPECT_FALSE(first->superview());
    second->clickButtonAtIndex(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(taps, (std::vector<std::string>{"first:0", "second:0"}));
    // A dismissed alert answers no more taps.
    first->clickButtonAtIndex(0);
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(AlertTest, AlertShownFromAHandlerQueuesBehindTheWaitingOnes) {
    auto first = AlertView::showWithTitle("a", {}, "ok", {}, [&](AlertView&, long) {
        // An alert shown inside a handler joins the back of the queue, behind "b", which was
        // already waiting.
        AlertView::showWithTitle("c", {}, "ok", {}, recorder("c"));
    });
    auto second = AlertView::showWithTitle("b", {}, "ok", {}, recorder("b"));
    first->clickButtonAtIndex(0);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 2u);
    EXPECT_EQ(AlertView::topAlert(), second);
    // The alert shown from the handler is second in the queue, behind "b".
    EXPECT_EQ(AlertView::visibleAlerts()[1]->title(), "c");
}

TEST_F(AlertTest, AlertStaysAboveViewsAddedLaterAndTakesTheTouches) {
    auto below = std::make_shared<Button>(Rect(0, 0, 320, 568));
    int belowTaps = 0;
    below->addAction([&](Control&) { ++belowTaps; }, ControlEventTouchUpInside);
    window->addSubview(below);
    auto alert = AlertView::showWithTitle("t", "m", "取消", {"确定"}, recorder("a"));
    // A view added after the alert still ends up below it, because the alert stays the window's
    // last subview.
    window->addSubview(std::make_shared<View>(Rect(0, 0, 10, 10)));
    EXPECT_EQ(window->subviews().back(), alert);

    // Layout runs before the buttons and their frames are read.
    window->layoutIfNeeded();
    auto buttons = alert->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->currentTitle(), "确定");
    TouchDispatcher touches(window);
    // The tap point is the button's centre converted to window coordinates, with nullptr as the
    // target.
    touches.tap(buttons[1]->convertPointTo(buttons[1]->bounds().center(), nullptr));
    EXPECT_EQ(taps, (std::vector<std::string>{"a:1"}));
    // The alert took the touch, even though the full-screen button lies beneath it.
    EXPECT_EQ(belowTaps, 0);
    touches.tap({100, 300});  // the alert is gone: the view beneath takes taps again
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(AlertTest, DismissWithoutTapRunsHandlerOnlyForAButton) {
    auto a = AlertView::showWithTitle("t", {}, "ok", {}, recorder("a"));
    // Index -1 names no button, so a's handler is not called, while b's handler runs with 0 even
    // without a tap.
    a->dismissWithClickedButtonIndex(-1, false);
    auto b = AlertView::showWithTitle("t", {}, "ok", {}, recorder("b"));
    b->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(taps, (std::vector<std::string>{"b:0"}));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

}  // namespace
}  // namespace platform::ui
