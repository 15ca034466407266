/*
 * Tests for touch dispatch. TouchDispatcher feeds simulated touches into a view tree, hit-testing
 * to the deepest view that takes touches. Gesture recognisers on that view and its ancestors
 * compete, a winning recogniser cancels the view's touches unless told not to, and buttons turn
 * touches into control events. TouchLog and EventLog record the touch callbacks a view receives,
 * and ChainResponder sits at the end of a responder chain. The fixtures derive from
 * VirtualClockTest, so timing such as double-tap intervals follows RunLoop::main().advance.
 * Unhandled touches, multi-touch events and exclusive touch are covered too.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/gestures/SwipeGestureRecognizer.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/controllers/TouchDispatcher.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// A view logging the touches it receives (and passing nothing on).
class TouchLog : public View {
public:
    // log_ is a reference, so the vector must outlive the view; the fixture declares log before
    // the views that bind to it.
    TouchLog(std::string name, std::vector<std::string>& log, const Rect& frame)
        : View(frame), name_(std::move(name)), log_(log) {}
    void touchesBegan(const TouchSet&, const Event&) override { log_.push_back(name_ + ".began"); }
    void touchesMoved(const TouchSet&, const Event&) override { log_.push_back(name_ + ".moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { log_.push_back(name_ + ".ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { log_.push_back(name_ + ".cancelled"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Every origin is 0, so root points equal local points. (150,150) lies in inner but outside the
// 100x50 button, (250,250) lies only in outer, and (50,25) hits the button.
class TouchDispatchTest : public VirtualClockTest {
protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        root->addSubview(outer);
        outer->addSubview(inner);
        inner->addSubview(button);
    }
    void TearDown() override {
        VirtualClockTest::TearDown();
    }
    // Logs the name only when the tap is recognised, that is, when the state reaches Ended.
    std::shared_ptr<TapGestureRecognizer> tapLogging(const std::string& name) {
        return std::make_shared<TapGestureRecognizer>([this, name](GestureRecognizer& g) {
            if (g.state() == GestureRecognizerState::Ended) log.push_back(name);
        });
    }

    std::vector<std::string> log;
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::shared_ptr<TouchLog> outer = std::make_shared<TouchLog>("outer", log, Rect{0, 0, 320, 300});
    std::shared_ptr<TouchLog> inner = std::make_shared<TouchLog>("inner", log, Rect{0, 0, 200, 200});
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect{0, 0, 100, 50});
    // Declared after root, so root is built before the dispatcher takes it.
    TouchDispatcher touches{root};
};

TEST_F(TouchDispatchTest, DeepestRecogniserWins) {
    outer->addGestureRecognizer(tapLogging("outer tap"));
    inner->addGestureRecognizer(tapLogging("inner tap"));
    touches.tap({150, 150});
    // The view's touch began, then was cancelled by the recogniser instead of ending.
    EXPECT_EQ(log, (std::vector<std::string>{"inner.began", "inner tap", "inner.cancelled"}));
    log.clear();
    // (250,250) lies beyond inner's 200x200 frame.
    touches.tap({250, 250});  // outside inner: only the outer recogniser is in play
    EXPECT_EQ(log, (std::vector<std::string>{"outer.began", "outer tap", "outer.cancelled"}));
}

TEST_F(TouchDispatchTest, RecogniserThatDoesNotCancelLeavesTheTouchesToTheView) {
    auto tap = tapLogging("tap");
    tap->setCancelsTouchesInView(false);
    inner->addGestureRecognizer(tap);
    // With cancelsTouchesInView false, the view still gets its ended call after the recogniser
    // fires.
    touches.tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"inner.began", "tap", "inner.ended"}));
}

// A tap on the button fires TouchUpInside, and inner's tap never recognises. A 100-point drag
// starting on the button lets outer's pan begin, which sends TouchCancel instead of a second up.
// taps counts TouchDown and so rises for both touches.
TEST_F(TouchDispatchTest, ControlBeatsItsAncestorsTapButNotTheirPan) {
    int taps = 0, pans = 0, ups = 0, cancels = 0;
    inner->addGestureRecognizer(tapLogging("inner tap"));
    outer->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Began) ++pans;
    }));
    button->addAction([&](Control&) { ++ups; }, ControlEventTouchUpInside);
    button->addAction([&](Control&) { ++cancels; }, ControlEventTouchCancel);
    button->addAction([&](Control&) { ++taps; }, ControlEventTouchDown);
    touches.tap({50, 25});
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(log.empty());  // the inner tap never recognised
    touches.drag({50, 25}, {50, 125});
    EXPECT_EQ(pans, 1);
    EXPECT_EQ(cancels, 1);  // the pan took the touch from the button
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchDispatchTest, ControlEventsFollowTheFinger) {
    std::vector<std::string> events;
    const std::pair<unsigned, std::string> names[] = {
        {ControlEventTouchDown, "down"},          {ControlEventTouchDragExit, "exit"},
        {ControlEventTouchDragEnter, "enter"},    {ControlEventTouchUpInside, "up inside"},
        {ControlEventTouchUpOutside, "up outside"},
    };
    for (const auto& [event, name] : names) {
        // name is copied into the lambda because the structured binding refers to the array
        // element.
        button->addAction([&events, name = name](Control&) { events.push_back(name); }, event);
    }
    // At (150,10) the finger is beyond the button's 100-point width, giving exit and
    // unhighlighting; (20,10) re-enters. The second touch ends outside with no move in between, so
    // only "up outside" follows its "down".
    touches.touchBegan({10, 10});
    EXPECT_TRUE(button->isHighlighted());
    touches.touchMoved({150, 10});
    EXPECT_FALSE(button->isHighlighted());
    touches.touchMoved({20, 10});
    touches.touchEnded({20, 10});
    touches.touchBegan({10, 10});
    touches.touchEnded({150, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "enter", "up inside", "down", "up outside"}));
    EXPECT_FALSE(button->isHighlighted());
}

// A disabled recogniser leaves the view with a plain began and ended, with no cancel.
TEST_F(TouchDispatchTest, DisabledRecogniserTakesNoPart) {
    auto tap = tapLogging("tap");
    inner->addGestureRecognizer(tap);
    tap->setEnabled(false);
    touches.tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"inner.began", "inner.ended"}));
}

TEST_F(TouchDispatchTest, TapFailsWhenTheFingerMovesOrForDoubleTapsTooSlow) {
    inner->addGestureRecognizer(tapLogging("tap"));
    // The 30-point drag fails the tap; the view receives the drag's intermediate steps as five
    // moved calls.
    touches.drag({150, 150}, {150, 180});
    EXPECT_EQ(log, (std::vector<std::string>{"inner.began", "inner.moved", "inner.moved", "inner.moved",
                                             "inner.moved", "inner.moved", "inner.ended"}));
    log.clear();
    auto doubleTap = tapLogging("double");
    doubleTap->setNumberOfTapsRequired(2);
    outer->addGestureRecognizer(doubleTap);
    touches.tap({250, 250});
    // After 0.5 s of virtual time the second tap starts a new attempt rather than completing a
    // double. The third tap, 0.1 s later, pairs with it.
    RunLoop::main().advance(0.5);
    touches.tap({250, 250});
    EXPECT_TRUE(std::find(log.begin(), log.end(), "double") == log.end());
    RunLoop::main().advance(0.1);
    touches.tap({250, 250});
    EXPECT_TRUE(std::find(log.begin(), log.end(), "double") != log.end());
}

// Directions are bit flags. (100,100)→(180,120) moves 80 across but only 20 down, and a 20-point
// drag is too short.
TEST_F(TouchDispatchTest, SwipeRecognisesOnlyItsDirections) {
    struct Case {
        unsigned allowed;
        Point from, to;
        bool recognised;
    } cases[] = {
        {SwipeDirectionRight, {20, 150}, {120, 150}, true},
        {SwipeDirectionRight, {120, 150}, {20, 150}, false},
        {SwipeDirectionLeft | SwipeDirectionRight, {120, 150}, {20, 150}, true},
        {SwipeDirectionUp, {100, 180}, {100, 100}, true},
        {SwipeDirectionDown, {100, 100}, {180, 120}, false},  // mostly sideways
        {SwipeDirectionRight, {20, 150}, {40, 150}, false},   // too short
    };
    for (const auto& c : cases) {
        unsigned seen = 0;
        // recognizedDirection stays 0 unless the swipe fired; the recogniser is removed at the end
        // of each case so that recognisers do not accumulate on inner.
        auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer& g) {
            seen = static_cast<SwipeGestureRecognizer&>(g).recognizedDirection();
        });
        swipe->setDirection(c.allowed);
        inner->addGestureRecognizer(swipe);
        touches.drag(c.from, c.to);
        EXPECT_EQ(seen != 0, c.recognised) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        inner->removeGestureRecognizer(swipe);
    }
}

// The 5-point move stays under the hysteresis. The pan begins at 115, changes at (130,110) and
// ends. Translation is measured from the touch-down: (130 − 100, 110 − 100) = (30,10).
TEST_F(TouchDispatchTest, PanReportsTranslationFromTheTouchDown) {
    std::vector<GestureRecognizerState> states;
    Point last;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
        states.push_back(g.state());
        last = static_cast<PanGestureRecognizer&>(g).translationInView(inner.get());
    });
    inner->addGestureRecognizer(pan);
    touches.touchBegan({100, 100});
    touches.touchMoved({105, 100});
    EXPECT_TRUE(states.empty());  // under the hysteresis
    touches.touchMoved({115, 100});
    touches.touchMoved({130, 110});
    touches.touchEnded({130, 110});
    EXPECT_EQ(states, (std::vector<GestureRecognizerState>{GestureRecognizerState::Began,
                                                            GestureRecognizerState::Changed,
                                                            GestureRecognizerState::Ended}));
    EXPECT_EQ(last, (Point{30, 10}));
    EXPECT_EQ(pan->state(), GestureRecognizerState::Possible);  // reset for the next touch
}

TEST_F(TouchDispatchTest, TouchesOutsideEveryViewGoNowhere) {
    // x = 400 lies beyond the root's 320 width, so no view is hit.
    EXPECT_EQ(touches.tap({400, 10}), nullptr);
    EXPECT_TRUE(log.empty());
}

// The handler detaches inner and drops the fixture's pointer during dispatch. The next tap at the
// same point then reaches outer.
TEST_F(TouchDispatchTest, HandlerRemovingTheViewIsSafe) {
    inner->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) {
        inner->removeFromSuperview();
        inner.reset();
    }));
    touches.tap({150, 150});
    EXPECT_EQ(inner, nullptr);
    EXPECT_EQ(touches.tap({150, 150}), outer);
}

// Responder chain: an unhandled touch travels from the hit view up through superviews to the owner of a root view.
class ChainResponder : public Responder {
public:
    // A reference to the fixture's log, which must outlive this responder.
    std::vector<std::string>& log;
    explicit ChainResponder(std::vector<std::string>& l) : log(l) {}
    void touchesBegan(const TouchSet&, const Event&) override { log.push_back("owner.began"); }
    void touchesEnded(const TouchSet&, const Event&) override { log.push_back("owner.ended"); }
};

// Screen starts at y = 310, so plain covers root (10,320)–(110,420) and the label covers
// (10,320)–(60,340). (20,325) lands on the label, yet the hit view is plain. Its touches pass
// plain → screen → owner.
TEST_F(TouchDispatchTest, UnhandledTouchesTravelUpTheResponderChainToTheOwner) {
    auto screen = std::make_shared<View>(Rect{0, 310, 320, 200});
    auto plain = std::make_shared<View>(Rect{10, 10, 100, 100});
    auto label = std::make_shared<Label>(Rect{0, 0, 50, 20});
    auto owner = std::make_shared<ChainResponder>(log);
    root->addSubview(screen);
    screen->addSubview(plain);
    plain->addSubview(label);
    screen->setOwningResponder(owner);
    EXPECT_EQ(plain->nextResponder(), screen);
    EXPECT_EQ(screen->nextResponder(), owner);
    EXPECT_EQ(touches.tap({20, 325}), plain);  // the label takes no touches; the plain view does
    EXPECT_EQ(log, (std::vector<std::string>{"owner.began", "owner.ended"}));
    // A button handles its touches and passes nothing on.
    log.clear();
    auto inScreen = std::make_shared<Button>(Rect{200, 10, 50, 50});
    screen->addSubview(inScreen);
    // (210,330) is inside the button, which sits at screen (200,10) and therefore root (200,320).
    touches.tap({210, 330});
    EXPECT_TRUE(log.empty());
}

// Records, for every touch call, the phase and the event's touches as "phase:began,stationary".
class EventLog : public View {
public:
    explicit EventLog(const Rect& frame) : View(frame) {}
    void touchesBegan(const TouchSet& t, const Event& e) override { record("began", t, e); }
    void touchesMoved(const TouchSet& t, const Event& e) override { record("moved", t, e); }
    void touchesEnded(const TouchSet& t, const Event& e) override { record("ended", t, e); }
    void touchesCancelled(const TouchSet& t, const Event& e) override { record("cancelled", t, e); }
    std::vector<std::string> entries;

private:
    static std::string name(TouchPhase phase) {
        switch (phase) {
            case TouchPhase::Began: return "began";
            case TouchPhase::Moved: return "moved";
            case TouchPhase::Stationary: return "stationary";
            case TouchPhase::Ended: return "ended";
            case TouchPhase::Cancelled: return "cancelled";
        }
        // Reached only for a phase value outside the named enumerators.
        return "?";
    }
    // Writes "call(n):phases", where n counts the touches passed to the callback and phases lists
    // every touch in the event, in event order.
    void record(const std::string& call, const TouchSet& touches, const Event& event) {
        std::string entry = call + "(" + std::to_string(touches.size()) + "):";
        for (std::size_t i = 0; i < event.allTouches.size(); ++i) {
            entry += (i == 0 ? "" : ",") + name(event.allTouches[i]->phase());
        }
        entries.push_back(entry);
    }
};

class MultiTouchTest : public VirtualClockTest {};

// Each case builds a fresh tree and dispatcher so no finger carries over. The expectations show
// the callback gets only the changed touch, while the event lists every finger still down, the
// idle ones as stationary. An ended or cancelled finger then leaves the event.
TEST_F(MultiTouchTest, EventHoldsEveryTouchThatIsDown) {
    struct Step {
        std::string action;
        int finger;
        std::string expected;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    } cases[] = {
        {"one finger",
         {{"down", 0, "began(1):began"}, {"move", 0, "moved(1):moved"}, {"up", 0, "ended(1):ended"}}},
        {"second finger joins the event",
         {{"down", 0, "began(1):began"},
          {"down", 1, "began(1):stationary,began"},
          {"move", 0, "moved(1):moved,stationary"},
          {"up", 1, "ended(1):stationary,ended"},
          {"move", 0, "moved(1):moved"},
          {"up", 0, "ended(1):ended"}}},
        {"cancelled finger leaves the other down",
         {{"down", 0, "began(1):began"},
          {"down", 1, "began(1):stationary,began"},
          {"cancel", 0, "cancelled(1):cancelled,stationary"},
          {"up", 1, "ended(1):ended"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
        auto view = std::make_shared<EventLog>(Rect{0, 0, 320, 568});
        root->addSubview(view);
        TouchDispatcher touches(root);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.action + " " + std::to_string(step.finger));
            // Fingers are spread 100 points apart, so finger 1 is at (150,50); moves shift by 5 in
            // each axis.
            const Point at{50.0 + 100 * step.finger, 50};
            if (step.action == "down") touches.touchBegan(at, step.finger);
            if (step.action == "move") touches.touchMoved({at.x + 5, at.y + 5}, step.finger);
            if (step.action == "up") touches.touchEnded(at, step.finger);
            // A cancel takes only the finger, not a point.
            if (step.action == "cancel") touches.touchCancelled(step.finger);
            ASSERT_FALSE(view->entries.empty());
            EXPECT_EQ(view->entries.back(), step.expected);
        }
    }
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// With neither button exclusive, both fingers land. Once a is exclusive, b gets no view (nullptr)
// while a is touched. After a's touch ends b takes finger 1, and while b is still down a new touch
// on a is refused as well.
TEST(ExclusiveTouchTest, ExclusiveViewSharesNoTouches) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto a = std::make_shared<Button>(Rect{0, 0, 100, 100});
    auto b = std::make_shared<Button>(Rect{200, 0, 100, 100});
    root->addSubview(a);
    root->addSubview(b);
    TouchDispatcher touches(root);
    EXPECT_EQ(touches.touchBegan({10, 10}, 0), a);
    EXPECT_EQ(touches.touchBegan({210, 10}, 1), b);  // neither is exclusive
    touches.touchEnded({10, 10}, 0);
    touches.touchEnded({210, 10}, 1);
    a->setExclusiveTouch(true);
    EXPECT_EQ(touches.touchBegan({10, 10}, 0), a);
    EXPECT_EQ(touches.touchBegan({210, 10}, 1), nullptr);
    touches.touchEnded({10, 10}, 0);
    EXPECT_EQ(touches.touchBegan({210, 10}, 1), b);
    EXPECT_EQ(touches.touchBegan({10, 10}, 0), nullptr);
}

}  // namespace
}  // namespace platform::ui
