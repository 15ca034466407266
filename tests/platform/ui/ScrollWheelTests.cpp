// The mouse wheel and touchpad on a scroll view: a wheel scroll is a short drag that the view's limits and bounce
// apply to, that loads more at the end as a drag does, and that never pulls to refresh.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/lists/ScrollView.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

class ScrollWheelTest : public VirtualClockTest {
protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        root->addSubview(scroll);
        scroll->setContentSize({320, 1000});  // rests between 0 and 700
        root->layoutIfNeeded();
    }
    // Turns the wheel `steps` times by `dy` each, then lets the pause end it and the view settle.
    void wheel(int steps, double dy) {
        for (int i = 0; i < steps; ++i) scroll->scrollByWheel({0, dy});
        RunLoop::main().advance(ScrollView::kWheelPause + ScrollView::kSettleDuration + 0.1);
    }

    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 300});
};

TEST_F(ScrollWheelTest, MovesTheContentAndBouncesBackInsideTheEnds) {
    struct Case {
        std::string name;
        double start;
        int steps;
        double dy;
        double during;  // offset right after the turns
        double after;   // offset at rest
    } cases[] = {
        {"down", 0, 3, 40, 120, 120},
        {"up", 300, 2, -40, 220, 220},
        {"past the end: half the push, then back", 680, 2, 40, 730, 700},
        {"past the top", 20, 2, -40, -30, 0},
        {"far past the end: a short way at most", 700, 100, 40, 760, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, c.start});
        for (int i = 0; i < c.steps; ++i) EXPECT_TRUE(scroll->scrollByWheel({0, c.dy}));
        EXPECT_TRUE(scroll->isWheelScrolling());
        EXPECT_TRUE(scroll->isDragging());
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y, c.during);
        RunLoop::main().advance(ScrollView::kWheelPause + ScrollView::kSettleDuration + 0.1);
        EXPECT_FALSE(scroll->isWheelScrolling());
        EXPECT_FALSE(scroll->isDragging());
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y, c.after);
    }
}

TEST_F(ScrollWheelTest, AViewThatCannotMoveThatWayLeavesTheTurnToOthers) {
    scroll->setBounces(false);
    EXPECT_FALSE(scroll->scrollByWheel({0, -40})) << "at the top without bounce";
    EXPECT_FALSE(scroll->scrollByWheel({40, 0})) << "no horizontal content";
    scroll->setScrollEnabled(false);
    EXPECT_FALSE(scroll->scrollByWheel({0, 40}));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollWheelTest, WheelingToTheEndLoadsMoreOncePerScrollAndNeverPullsToRefresh) {
    int loads = 0, refreshes = 0;
    auto footer = LoadMoreFooter::withAction([&] { ++loads; });
    auto header = RefreshHeader::withAction([&] { ++refreshes; });
    scroll->setLoadMoreFooter(footer);
    scroll->setRefreshHeader(header);
    root->layoutIfNeeded();
    wheel(30, 40);
    EXPECT_EQ(loads, 1);
    footer->endRefreshing();
    wheel(3, 40);  // a new scroll at the end asks again
    EXPECT_EQ(loads, 2);
    footer->endRefreshing();
    scroll->setContentOffset({0, 0});
    wheel(10, -40);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

}  // namespace
}  // namespace platform::ui
