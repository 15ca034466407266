// Drag velocity at the lift, what a paging scroll view makes of it, and bouncing past the content's ends.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/controllers/TouchDispatcher.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
namespace {

class DragVelocityTest : public VirtualClockTest {
protected:
    // Drags from (x0, y) by `dx` in six moves of 1/60 s, rests `rest` seconds and lifts where it last moved.
    static void drag(TouchDispatcher& touches, double x0, double y, double dx, double rest) {
        touches.touchBegan({x0, y});
        for (int i = 1; i <= 6; ++i) {
            RunLoop::main().advance(1.0 / 60);
            touches.touchMoved({x0 + dx * i / 6, y});
        }
        RunLoop::main().advance(rest);
        touches.touchEnded({x0 + dx, y});
    }
};

TEST_F(DragVelocityTest, LiftWhereTheFingerLastMovedKeepsTheSpeedOfThatMoveUnlessItRested) {
    struct Case {
        std::string name;
        double rest;
        double expected;  // points per second at the lift
    } cases[] = {
        {"lift at once", 0, -60.0 / 6 * 60},
        {"lift a moment later", 0.05, -60.0 / 6 * 60},
        {"lift after a rest", 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
        double velocityAtEnd = 1e9;
        root->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
            if (g.state() == GestureRecognizerState::Ended)
                velocityAtEnd = static_cast<PanGestureRecognizer&>(g).velocityInView(nullptr).x;
        }));
        TouchDispatcher touches(root);
        drag(touches, 200, 300, -60, c.rest);
        EXPECT_NEAR(velocityAtEnd, c.expected, 1e-6);
    }
}

TEST_F(DragVelocityTest, PagerTurnsOnAQuickFlickAndStaysOnASlowShortDrag) {
    struct Case {
        std::string name;
        double dx, rest, page;
    } cases[] = {
        {"quick short flick left turns forward", -80, 0, 1},
        {"short drag that rests stays", -80, 0.5, 0},
        {"long drag that rests turns by position", -200, 0.5, 1},
        {"quick flick right from the first page stays", 80, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
        auto pager = std::make_shared<ScrollView>(Rect{0, 0, 320, 568});
        pager->setPagingEnabled(true);
        pager->setContentSize({320 * 3, 568});
        root->addSubview(pager);
        TouchDispatcher touches(root);
        drag(touches, 200, 300, c.dx, c.rest);
        RunLoop::main().advance(1);
        EXPECT_DOUBLE_EQ(pager->contentOffset().x, c.page * 320);
    }
}

TEST_F(DragVelocityTest, DragPastTheStartBouncesHalfTheOvershootOnlyWhenBouncingAndSettlesBack) {
    struct Case {
        std::string name;
        bool bounces;
        double offsetWhileHeld;
    } cases[] = {
        {"bouncing follows half the overshoot", true, -50},
        {"no bounce stops at the start", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
        auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, 568});
        list->setContentSize({320, 2000});
        list->setBounces(c.bounces);
        root->addSubview(list);
        TouchDispatcher touches(root);
        touches.touchBegan({160, 100});
        for (int i = 1; i <= 10; ++i) {
            RunLoop::main().advance(1.0 / 60);
            touches.touchMoved({160, 100 + 10.0 * i});
        }
        // The finger has moved 100 points down from where it touched.
        const double held = list->contentOffset().y;
        RunLoop::main().advance(0.5);
        touches.touchEnded({160, 200});
        RunLoop::main().advance(1);
        EXPECT_NEAR(held, c.offsetWhileHeld, 1e-6);
        EXPECT_DOUBLE_EQ(list->contentOffset().y, 0);
    }
}

// A list 400 high scrolled to 1500 of its 2000 points; then its content, inset or size changes. As on the phone, an
// offset left past the new end comes back to it, unless a finger holds the content (its release settles it).
TEST_F(DragVelocityTest, AnOffsetPastTheEndOfShrunkContentComesBackToIt) {
    struct Case {
        std::string name;
        std::function<void(ScrollView&)> change;
        double offset;
    } cases[] = {
        {"content shorter", [](ScrollView& list) { list.setContentSize({320, 1000}); }, 600},
        {"content shorter than the view", [](ScrollView& list) { list.setContentSize({320, 100}); }, 0},
        {"content still long enough", [](ScrollView& list) { list.setContentSize({320, 1900}); }, 1500},
        {"bottom inset taken away",
         [](ScrollView& list) {
             list.setContentInset({0, 0, 200, 0});
             list.setContentSize({320, 1700});  // the inset still leaves room down to 1500
             list.setContentInset({});
         },
         1300},
        {"the view grew taller", [](ScrollView& list) { list.setFrame({0, 0, 320, 568}); }, 1432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
        auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
        list->setContentSize({320, 2000});
        root->addSubview(list);
        root->layoutIfNeeded();
        list->setContentOffset({0, 1500});
        c.change(*list);
        root->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(list->contentOffset().y, c.offset);
    }

    // While a finger drags, the offset stays where the finger holds it until the release settles it.
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    list->setContentSize({320, 2000});
    root->addSubview(list);
    root->layoutIfNeeded();
    list->setContentOffset({0, 1500});
    TouchDispatcher touches(root);
    touches.touchBegan({160, 300});
    for (int i = 1; i <= 6; ++i) {
        RunLoop::main().advance(1.0 / 60);
        touches.touchMoved({160, 300 - 5.0 * i});
    }
    const double held = list->contentOffset().y;
    EXPECT_GT(held, 1500);
    list->setContentSize({320, 1000});
    EXPECT_DOUBLE_EQ(list->contentOffset().y, held);
    touches.touchEnded({160, 270});
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 600);
}

}  // namespace
}  // namespace platform::ui
