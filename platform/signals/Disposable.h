#pragma once
// A handle that ends a subscription or cancels work. Copies share one state; dispose() is idempotent and runs
// the cleanup at most once.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::signals {

class Disposable {
public:
    Disposable() : state_(std::make_shared<State>()) {}
    explicit Disposable(std::function<void()> cleanup) : state_(std::make_shared<State>()) {
        state_->cleanup = std::move(cleanup);
    }

    void dispose() const {
        std::function<void()> cleanup;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->disposed) return;
            state_->disposed = true;
            cleanup = std::move(state_->cleanup);
            state_->cleanup = nullptr;
        }
        if (cleanup) cleanup();
    }
    bool isDisposed() const {
        std::lock_guard lock(state_->mutex);
        return state_->disposed;
    }
    // Adds more cleanup; runs it at once when already disposed.
    void add(std::function<void()> more) const {
        if (!more) return;
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->disposed) {
                auto previous = std::move(state_->cleanup);
                state_->cleanup = [previous = std::move(previous), more = std::move(more)] {
                    if (previous) previous();
                    more();
                };
                return;
            }
        }
        more();
    }
    bool operator==(const Disposable& o) const { return state_ == o.state_; }

private:
    struct State {
        std::mutex mutex;
        bool disposed = false;
        std::function<void()> cleanup;
    };
    std::shared_ptr<State> state_;
};

// Disposes its disposable when it goes out of scope.
class ScopedDisposable {
public:
    ScopedDisposable() = default;
    explicit ScopedDisposable(Disposable d) : d_(std::move(d)), owns_(true) {}
    ScopedDisposable(ScopedDisposable&& o) noexcept : d_(o.d_), owns_(o.owns_) { o.owns_ = false; }
    ScopedDisposable& operator=(ScopedDisposable&& o) noexcept {
        if (this != &o) {
            reset();
            d_ = o.d_;
            owns_ = o.owns_;
            o.owns_ = false;
        }
        return *this;
    }
    ScopedDisposable(const ScopedDisposable&) = delete;
    ScopedDisposable& operator=(const ScopedDisposable&) = delete;
    ~ScopedDisposable() { reset(); }
    void reset() {
        if (owns_) d_.dispose();
        owns_ = false;
    }

private:
    Disposable d_;
    bool owns_ = false;
};

}  // namespace platform::signals
