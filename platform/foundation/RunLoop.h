#pragma once
// The main run loop: deferred tasks, delays and timers on one clock.
// The app runs on the real steady clock; tests switch to a virtual clock and move it with advance().
// async() is safe from any thread (worker threads post results this way); everything else is main-thread only.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

class RunLoop;

// A scheduled delay or timer. invalidate() is idempotent; a fired one-shot timer becomes invalid. A timer that
// outlives its loop (its environment ended) is invalid and invalidating it does nothing.
class Timer {
public:
    void invalidate();
    bool isValid() const;
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }

private:
    friend class RunLoop;
    Timer(RunLoop& loop, std::weak_ptr<const bool> loopAlive, std::uint64_t id, double interval, bool repeats)
        : loop_(loop), loopAlive_(std::move(loopAlive)), id_(id), interval_(interval), repeats_(repeats) {}
    RunLoop& loop_;
    std::weak_ptr<const bool> loopAlive_;
    std::uint64_t id_;
    double interval_;
    bool repeats_;
};

class RunLoop {
public:
    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The shared main run loop.
    static RunLoop& main();

    // Clock. "now" is seconds on the loop's clock (a monotonic count in the app, virtual in tests).
    void useVirtualClock(double start = 0);
    void useRealClock();
    bool isVirtual() const;
    double now() const;

    // Runs fn later on this loop; never runs it synchronously, even from the loop's own thread.
    void async(std::function<void()> fn);
    // Runs fn once after `seconds`.
    std::shared_ptr<Timer> after(double seconds, std::function<void()> fn);
    // Runs fn every `interval` seconds (or once, when repeats is false) until invalidated.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fn);

    // Runs the deferred tasks that are ready and the timers that are due now; returns whether anything ran.
    bool runPending();
    // Virtual clock: moves time forward by `seconds`, firing due timers in time order (timers and delays scheduled
    // while advancing fire too when they fall inside the interval) and running deferred tasks as they come.
    void advance(double seconds);
    // Runs until pred() holds or `realTimeoutSeconds` of real time have passed, waiting for tasks posted from other
    // threads; under the real clock it also fires timers as they fall due. Returns pred().
    bool runUntil(const std::function<bool()>& pred, double realTimeoutSeconds);
    // What drives run() besides tasks and timers (a window host). Every member is optional.
    struct Host {
        // Runs after each turn of ready tasks and due timers (the host takes its input and draws); returns the
        // longest the loop may sleep before the next turn, negative for no limit beyond the next timer or post.
        std::function<double()> turn;
        // Sleeps instead of the loop for at most `seconds` (negative: no limit): the host waits on its own input.
        std::function<void(double seconds)> sleep;
        // Ends such a sleep; called from any thread after a post and after stop().
        std::function<void()> wake;
    };
    // Runs until stop() is called (the app's main loop under the real clock). Between turns it sleeps until the
    // next timer, a post from any thread, the host's input or the host's limit, whichever comes first: nothing
    // runs while nothing happens.
    void run(Host host = {});
    void stop();

    std::size_t pendingTaskCount() const;
    std::size_t timerCount() const;
    // Seconds until the next timer is due (negative when none).
    double nextTimerDelay() const;

private:
    friend class Timer;
    struct Entry {
        std::shared_ptr<Timer> timer;
        std::function<void(Timer&)> fn;
    };
    bool drainTasks();
    bool fireOneDueTimer(double upTo);
    void cancelTimer(std::uint64_t id);
    bool timerScheduled(std::uint64_t id) const;
    double realNow() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::map<std::pair<double, std::uint64_t>, Entry> timers_;  // keyed by (fire time, sequence)
    std::map<std::uint64_t, double> timerTimes_;                  // id -> fire time of scheduled timers
    std::uint64_t nextId_ = 1;
    bool virtual_ = false;
    double virtualNow_ = 0;
    double realStart_ = 0;
    bool stopRequested_ = false;
    std::function<void()> wakeHook_;  // the running host's wake, while run() runs
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);  // expires with the loop
};

}  // namespace platform
