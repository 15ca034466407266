/*
 * Tests view animations under the virtual run loop: values set inside an animation block change at
 * once, while completions run later through the main run loop. Completions come after delay plus
 * duration, in time order. The table-driven test fixes when an animation counts as interrupted:
 * its own properties taken over by a later animation, its animations removed, or its view leaving
 * the tree. In those cases it ends with false. Changes to other views or properties, unanimated
 * changes and animating to the current values leave it to finish true. Repeating animations
 * complete only when interrupted, and then with false.
 */
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/View.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

class AnimationTest : public VirtualClockTest {};

TEST_F(AnimationTest, ModelValuesChangeAtOnceAndCompletionRunsAfterTheDuration) {
    auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
    std::vector<bool> finished;
    View::animate(
        0.3,
        [&] {
            // The flag is true only while the block is running.
            EXPECT_TRUE(View::isInAnimationBlock());
            view->setAlpha(0);
        },
        [&](bool done) { finished.push_back(done); });
    EXPECT_FALSE(View::isInAnimationBlock());
    // alpha holds its target at once; only the completion waits for the 0.3 duration.
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_TRUE(finished.empty());
    RunLoop::main().advance(0.29);
    EXPECT_TRUE(finished.empty());
    // 0.29 falls short of 0.3, and the extra 0.02 carries the clock past it to 0.31.
    RunLoop::main().advance(0.02);
    EXPECT_EQ(finished, (std::vector<bool>{true}));
}

TEST_F(AnimationTest, DelayAddsToTheDurationAndCompletionsRunInTimeOrder) {
    std::vector<std::string> order;
    // Delay 0.5 plus duration 0.5 puts "late" at 1.0, after the first advance of 0.99 and within
    // the second one to 1.01.
    View::animate(0.5, 0.5, AnimationOptionNone, [] {}, [&](bool) { order.push_back("late"); });
    View::animate(0.25, [] {}, [&](bool) { order.push_back("early"); });
    // Even a zero duration waits for the run loop before its completion runs.
    View::animate(0, [] {}, [&](bool) { order.push_back("zero"); });
    EXPECT_TRUE(order.empty());  // never synchronous
    RunLoop::main().advance(0.99);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "early"}));
    RunLoop::main().advance(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "early", "late"}));
}

TEST_F(AnimationTest, RepeatingAnimationNeverCompletes) {
    bool completed = false;
    // Repeat keeps the animation running through 10 seconds, a hundred periods of 0.1.
    View::animate(0.1, 0, AnimationOptionRepeat, [] {}, [&](bool) { completed = true; });
    RunLoop::main().advance(10);
    EXPECT_FALSE(completed);
}

TEST_F(AnimationTest, InterruptedAnimationsReportNotFinished) {
    // The first animation (0.5 s) moves and fades `a`; at 0.1 s something else happens. `atOnce` is what its
    // completion said right after that, `atEnd` what it said by 0.6 s.
    struct Case {
        std::string name;
        std::function<void(View& a, View& b)> then;
        // Stays empty when the change leaves the animation running; in the "one of its properties"
        // case the false only arrives when the animation would have ended at 0.5.
        std::vector<bool> atOnce;
        std::vector<bool> atEnd;
    } cases[] = {
        {"nothing: it runs to its end", [](View&, View&) {}, {}, {true}},
        {"both properties taken over",
         [](View& a, View&) {
             View::animate(0.3, [&] {
                 a.setAlpha(0);
                 a.setFrame({0, 0, 30, 30});
             });
         },
         {false}, {false}},
        {"frame taken over by centre and bounds",
         [](View& a, View&) {
             // Centre and bounds together cover frame, so both of the first animation's properties
             // are taken over and it ends at once.
             View::animate(0.3, [&] {
                 a.setAlpha(1);
                 a.setCenter({50, 50});
                 a.setBounds({0, 0, 5, 5});
             });
         },
         {false}, {false}},
        {"one of its properties taken over", [](View& a, View&) { View::animate(0.3, [&] { a.setAlpha(0); }); },
         {}, {false}},
        {"removed", [](View& a, View&) { a.removeAllAnimations(); }, {false}, {false}},
        {"taken out of its superview", [](View& a, View&) { a.removeFromSuperview(); }, {false}, {false}},
        {"its superview taken out of the tree", [](View& a, View&) { a.superview()->removeFromSuperview(); },
         {false}, {false}},
        {"another view taken out", [](View&, View& b) { b.removeFromSuperview(); }, {}, {true}},
        {"another property of the same view",
         [](View& a, View&) { View::animate(0.3, [&] { a.setBackgroundColor(Color::red()); }); }, {}, {true}},
        {"the same property of another view", [](View&, View& b) { View::animate(0.3, [&] { b.setAlpha(0); }); },
         {}, {true}},
        {"another view's animations removed", [](View&, View& b) { b.removeAllAnimations(); }, {}, {true}},
        {"changed without animation",
         [](View& a, View&) {
             // Direct changes outside a block do not interrupt, so the animation still finishes
             // true.
             a.setAlpha(0);
             a.setFrame({0, 0, 30, 30});
         },
         {}, {true}},
        {"changed without animation inside a block",
         [](View& a, View&) {
             // performWithoutAnimation inside an animation block counts as an unanimated change.
             View::animate(0.3, [&] { View::performWithoutAnimation([&] { a.setAlpha(0); }); });
         },
         {}, {true}},
        {"animated to the values it already has",
         [](View& a, View&) {
             // These are the values the running animation already set, so nothing is taken over.
             View::animate(0.3, [&] {
                 a.setAlpha(0.5);
                 a.setFrame({0, 0, 20, 20});
             });
         },
         {}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentScope environment;  // each case on a fresh clock
        auto a = std::make_shared<View>(Rect{0, 0, 10, 10});
        auto b = std::make_shared<View>(Rect{0, 0, 10, 10});
        // a inside a view inside the root; b beside them.
        auto root = std::make_shared<View>(), parent = std::make_shared<View>();
        root->addSubview(parent);
        parent->addSubview(a);
        root->addSubview(b);
        std::vector<bool> finished;
        View::animate(
            0.5,
            [&] {
                a->setAlpha(0.5);
                a->setFrame({0, 0, 20, 20});
            },
            [&](bool done) { finished.push_back(done); });
        // At 0.1 the 0.5-second animation is in progress when the change is made.
        RunLoop::main().advance(0.1);
        c.then(*a, *b);
        EXPECT_TRUE(finished.empty());  // never from inside the change itself
        // Advancing by zero runs the work that is already due, and an interruption's false arrives
        // there.
        RunLoop::main().advance(0);
        EXPECT_EQ(finished, c.atOnce);
        // By 0.6 an uninterrupted animation has passed its end at 0.5.
        RunLoop::main().advance(0.5);
        EXPECT_EQ(finished, c.atEnd);
    }
}

TEST_F(AnimationTest, LaterAnimationFinishesAndAnEndedOneIsNotInterruptedAgain) {
    auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
    std::vector<std::string> log;
    View::animate(0.2, [&] { view->setCenter({1, 1}); }, [&](bool done) { log.push_back(done ? "first" : "first-"); });
    // The second animation takes over center, so the first reports false and the second runs to
    // 0.4 and reports true.
    View::animate(0.4, [&] { view->setCenter({2, 2}); }, [&](bool done) { log.push_back(done ? "second" : "second-"); });
    RunLoop::main().advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"first-", "second"}));
    // Taking over a property whose animation has ended changes nothing of it.
    View::animate(0.1, [&] { view->setCenter({3, 3}); }, [&](bool done) { log.push_back(done ? "third" : "third-"); });
    // Removal interrupts only the third animation; the second, already ended, is not reported
    // again.
    view->removeAllAnimations();
    RunLoop::main().advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first-", "second", "third-"}));
}

TEST_F(AnimationTest, RepeatingAnimationEndsOnlyWhenInterrupted) {
    struct Case {
        std::string name;
        std::function<void(View&)> interrupt;
    } cases[] = {
        {"removed", [](View& v) { v.removeAllAnimations(); }},
        {"taken over", [](View& v) { View::animate(0.1, [&] { v.setTransform(AffineTransform::identity()); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
        std::vector<bool> finished;
        // Repeat with autoreverse never completes on its own, so 10 seconds pass with no
        // completion.
        View::animate(
            0.1, 0, AnimationOptionRepeat | AnimationOptionAutoreverse,
            [&] { view->setTransform(AffineTransform::makeRotation(1)); }, [&](bool done) { finished.push_back(done); });
        RunLoop::main().advance(10);
        EXPECT_TRUE(finished.empty());
        c.interrupt(*view);
        // After either interruption, exactly one false arrives on the next run-loop pass.
        RunLoop::main().advance(0);
        EXPECT_EQ(finished, (std::vector<bool>{false}));
    }
}

}  // namespace
}  // namespace platform::ui
