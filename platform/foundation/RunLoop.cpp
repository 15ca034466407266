#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/Environment.h"

namespace platform {

void Timer::invalidate() {
    if (!loopAlive_.expired()) loop_.cancelTimer(id_);
}
bool Timer::isValid() const { return !loopAlive_.expired() && loop_.timerScheduled(id_); }

RunLoop::RunLoop() { realStart_ = realNow(); }

RunLoop::~RunLoop() {
    alive_.reset();
    // Tasks and timer blocks may own objects whose destructors cancel timers of this loop: destroy them while
    // the loop is still whole, outside the lock.
    std::deque<std::function<void()>> tasks;
    std::map<std::pair<double, std::uint64_t>, Entry> timers;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
        timers.swap(timers_);
        timerTimes_.clear();
    }
}

RunLoop& RunLoop::main() { return Environment::current().get<RunLoop>(); }

double RunLoop::realNow() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RunLoop::useVirtualClock(double start) {
    std::lock_guard lock(mutex_);
    virtual_ = true;
    virtualNow_ = start;
}

void RunLoop::useRealClock() {
    std::lock_guard lock(mutex_);
    virtual_ = false;
}

bool RunLoop::isVirtual() const {
    std::lock_guard lock(mutex_);
    return virtual_;
}

double RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return virtual_ ? virtualNow_ : realNow() - realStart_;
}

void RunLoop::async(std::function<void()> fn) {
    if (!fn) return;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(fn));
        // Called under the lock: run() clears the hook under the same lock, so it never outlives its host.
        if (wakeHook_) wakeHook_();
    }
    wake_.notify_all();
}

std::shared_ptr<Timer> RunLoop::after(double seconds, std::function<void()> fn) {
    return scheduleTimer(seconds, false, [fn = std::move(fn)](Timer&) {
        if (fn) fn();
    });
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fn) {
    if (interval < 0) interval = 0;
    // A repeating timer with no interval would never let time move on.
    if (repeats && interval < 1e-4) interval = 1e-4;
    const double start = now();
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    std::shared_ptr<Timer> timer(new Timer(*this, alive_, id, interval, repeats));
    timers_.emplace(std::make_pair(start + interval, id), Entry{timer, std::move(fn)});
    timerTimes_[id] = start + interval;
    wake_.notify_all();
    return timer;
}

void RunLoop::cancelTimer(std::uint64_t id) {
    Entry removed;  // destroyed after the lock is released: its block may own objects that cancel timers
    std::lock_guard lock(mutex_);
    auto it = timerTimes_.find(id);
    if (it == timerTimes_.end()) return;
    auto entry = timers_.find({it->second, id});
    if (entry != timers_.end()) {
        removed = std::move(entry->second);
        timers_.erase(entry);
    }
    timerTimes_.erase(it);
}

bool RunLoop::timerScheduled(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    return timerTimes_.count(id) != 0;
}

bool RunLoop::drainTasks() {
    bool ran = false;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        ran = true;
    }
    return ran;
}

// Fires the earliest timer due at or before `upTo` (a virtual clock first moves to its fire time).
bool RunLoop::fireOneDueTimer(double upTo) {
    Entry entry;
    double fireTime = 0;
    {
        std::lock_guard lock(mutex_);
        if (timers_.empty()) return false;
        auto it = timers_.begin();
        fireTime = it->first.first;
        if (fireTime > upTo) return false;
        entry = std::move(it->second);
        const std::uint64_t id = it->first.second;
        timers_.erase(it);
        if (virtual_ && fireTime > virtualNow_) virtualNow_ = fireTime;
        if (entry.timer->repeats()) {
            const double next = fireTime + entry.timer->interval();
            timers_.emplace(std::make_pair(next, id), Entry{entry.timer, entry.fn});
            timerTimes_[id] = next;
        } else {
            timerTimes_.erase(id);
        }
    }
    if (entry.fn) entry.fn(*entry.timer);
    return true;
}

bool RunLoop::runPending() {
    bool ran = drainTasks();
    const double t = now();
    while (fireOneDueTimer(t)) {
        ran = true;
        drainTasks();
    }
    return ran;
}

void RunLoop::advance(double seconds) {
    if (!isVirtual()) {
        runPending();
        return;
    }
    const double target = now() + (seconds > 0 ? seconds : 0);
    drainTasks();
    while (fireOneDueTimer(target)) drainTasks();
    {
        std::lock_guard lock(mutex_);
        if (virtualNow_ < target) virtualNow_ = target;
    }
    drainTasks();
}

bool RunLoop::runUntil(const std::function<bool()>& pred, double realTimeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeoutSeconds);
    for (;;) {
        runPending();
        if (pred()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        auto wakeAt = deadline;
        {
            std::lock_guard lock(mutex_);
            if (!virtual_ && !timers_.empty()) {
                const double delay = timers_.begin()->first.first - (realNow() - realStart_);
                const auto timerAt = std::chrono::steady_clock::now() +
                                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(delay > 0 ? delay : 0));
                if (timerAt < wakeAt) wakeAt = timerAt;
            }
        }
        std::unique_lock lock(mutex_);
        wake_.wait_until(lock, wakeAt, [this] { return !tasks_.empty(); });
    }
}

void RunLoop::run(Host host) {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
        if (host.sleep) wakeHook_ = host.wake;
    }
    const auto stopped = [this] {
        std::lock_guard lock(mutex_);
        return stopRequested_;
    };
    while (!stopped()) {
        runPending();
        if (stopped()) break;
        double limit = host.turn ? host.turn() : -1;
        // The sleep lasts until the next timer or the host's limit, whichever is sooner; none at all with work
        // already waiting.
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_) break;
            if (!tasks_.empty()) continue;
            if (!timers_.empty()) {
                const double current = virtual_ ? virtualNow_ : realNow() - realStart_;
                const double delay = std::max(0.0, timers_.begin()->first.first - current);
                limit = limit < 0 ? delay : std::min(limit, delay);
            }
        }
        if (host.sleep) {
            host.sleep(limit);
            continue;
        }
        std::unique_lock lock(mutex_);
        const auto ready = [this] { return !tasks_.empty() || stopRequested_; };
        if (limit < 0) wake_.wait(lock, ready);
        else wake_.wait_for(lock, std::chrono::duration<double>(limit), ready);
    }
    std::lock_guard lock(mutex_);
    wakeHook_ = nullptr;
}

void RunLoop::stop() {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    if (wakeHook_) wakeHook_();
    wake_.notify_all();
}

std::size_t RunLoop::pendingTaskCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

std::size_t RunLoop::timerCount() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

double RunLoop::nextTimerDelay() const {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) return -1;
    const double current = virtual_ ? virtualNow_ : realNow() - realStart_;
    const double d = timers_.begin()->first.first - current;
    return d > 0 ? d : 0;
}

}  // namespace platform
