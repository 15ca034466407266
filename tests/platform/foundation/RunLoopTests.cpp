#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"

using platform::RunLoop;
using platform::Timer;

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { loop.useVirtualClock(0); }
    RunLoop loop;
};

TEST_F(RunLoopTest, TimersFireInTimeOrderAtTheirOwnTime) {
    std::vector<std::pair<std::string, double>> fired;
    auto record = [&](std::string name) { return [&, name] { fired.emplace_back(name, loop.now()); }; };
    loop.after(3, record("c"));
    loop.after(1, record("a"));
    loop.after(2, record("b"));
    loop.after(2, record("b2"));  // same time: in scheduling order
    loop.advance(2.5);
    EXPECT_EQ(fired, (std::vector<std::pair<std::string, double>>{{"a", 1}, {"b", 2}, {"b2", 2}}));
    EXPECT_DOUBLE_EQ(loop.now(), 2.5);
    loop.advance(0.5);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired.back(), (std::pair<std::string, double>{"c", 3}));
}

TEST_F(RunLoopTest, DelayScheduledInsideATimerFiresInTheSameAdvanceWhenItFallsInside) {
    std::vector<double> fired;
    loop.after(1, [&] {
        fired.push_back(loop.now());
        loop.after(1, [&] { fired.push_back(loop.now()); });    // at 2: inside
        loop.after(5, [&] { fired.push_back(loop.now()); });    // at 6: outside
        loop.async([&] { fired.push_back(-loop.now()); });     // deferred task runs before the next timer
    });
    loop.advance(3);
    EXPECT_EQ(fired, (std::vector<double>{1, -1, 2}));
    loop.advance(3);
    EXPECT_EQ(fired, (std::vector<double>{1, -1, 2, 6}));
}

TEST_F(RunLoopTest, RepeatingTimerFiresEachIntervalUntilInvalidated) {
    int ticks = 0;
    auto timer = loop.scheduleTimer(1, true, [&](Timer&) { ++ticks; });
    loop.advance(3.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    loop.advance(10);
    EXPECT_EQ(ticks, 3);

    int selfStopping = 0;
    loop.scheduleTimer(0.5, true, [&](Timer& t) {
        if (++selfStopping == 2) t.invalidate();
    });
    loop.advance(5);
    EXPECT_EQ(selfStopping, 2);
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(RunLoopTest, OneShotTimerBecomesInvalidAfterFiring) {
    auto timer = loop.after(1, [] {});
    EXPECT_TRUE(timer->isValid());
    loop.advance(1);
    EXPECT_FALSE(timer->isValid());
    bool ran = false;
    loop.after(1, [&] { ran = true; })->invalidate();
    loop.advance(2);
    EXPECT_FALSE(ran);
}

TEST_F(RunLoopTest, AsyncIsNeverSynchronous) {
    bool ran = false;
    loop.async([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(loop.pendingTaskCount(), 1u);
    EXPECT_TRUE(loop.runPending());
    EXPECT_TRUE(ran);

    std::vector<int> order;
    loop.async([&] {
        order.push_back(1);
        loop.async([&] { order.push_back(3); });
        order.push_back(2);
    });
    loop.runPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, VirtualTimeMovesOnlyWhenAdvanced) {
    bool fired = false;
    loop.after(0.1, [&] { fired = true; });
    loop.runPending();
    EXPECT_FALSE(fired);
    EXPECT_DOUBLE_EQ(loop.now(), 0);
    EXPECT_DOUBLE_EQ(loop.nextTimerDelay(), 0.1);
    loop.advance(-1);
    EXPECT_FALSE(fired);
    loop.advance(0.1);
    EXPECT_TRUE(fired);
}

TEST_F(RunLoopTest, PostsFromAnotherThreadArriveThroughRunUntil) {
    std::vector<int> received;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) loop.async([&received, i] { received.push_back(i); });
    });
    const bool done = loop.runUntil([&] { return received.size() == 100; }, 10);
    worker.join();
    ASSERT_TRUE(done);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(received[i], i);
}

// run() sleeps in its host between turns for no longer than the next timer, and a post from another thread or
// stop() ends that sleep through the host's wake (the host here sleeps until woken, whatever it is told).
TEST_F(RunLoopTest, RunSleepsInItsHostUntilTheNextTimerOrAWakeFromAPost) {
    loop.useRealClock();
    std::mutex mutex;
    std::condition_variable cv;
    bool sleeping = false, woken = false;
    std::vector<double> limits;
    loop.after(30, [] {});  // far off: only bounds the sleep
    // Posts once the loop sleeps; the post must end the sleep for the loop to stop.
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return sleeping; });
        lock.unlock();
        loop.async([&] { loop.stop(); });
    });
    loop.run({.turn = [] { return -1.0; },
              .sleep = [&](double seconds) {
                  limits.push_back(seconds);
                  std::unique_lock lock(mutex);
                  sleeping = true;
                  cv.notify_all();
                  cv.wait(lock, [&] { return woken; });
                  woken = false;
              },
              .wake = [&] {
                  std::lock_guard lock(mutex);
                  woken = true;
                  cv.notify_all();
              }});
    worker.join();
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_GT(limits.front(), 0);
    EXPECT_LE(limits.front(), 30);
}

// A loop that ends (its environment popped) runs nothing more, releases what its blocks held, and a timer kept past
// it is invalid and may still be invalidated.
TEST(RunLoopEnd, DropsItsTasksAndTimersAndLeavesKeptTimersHarmless) {
    bool ran = false;
    auto held = std::make_shared<int>(0);
    std::shared_ptr<Timer> kept;
    {
        RunLoop ending;
        ending.useVirtualClock();
        ending.async([&ran, held] { ran = true; });
        kept = ending.after(1, [&ran, held] { ran = true; });
        EXPECT_TRUE(kept->isValid());
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(kept->isValid());
    kept->invalidate();
}
