#pragma once
// Cold signals: each subscription runs the producer once and ends with values then completion, or one error,
// or is disposed, which cancels the work. After the end nothing more is delivered.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/foundation/Error.h"
#include "platform/signals/Disposable.h"

namespace platform::signals {

// What a producer sends to. Sends after completion, error or disposal are ignored.
template <class T>
class Subscriber {
public:
    using NextFn = std::function<void(const T&)>;
    using ErrorFn = std::function<void(const platform::Error&)>;
    using CompletedFn = std::function<void()>;

    Subscriber(NextFn next, ErrorFn error, CompletedFn completed, Disposable disposable)
        : next_(std::move(next)), error_(std::move(error)), completed_(std::move(completed)),
          disposable_(std::move(disposable)) {}

    void sendNext(const T& value) {
        if (!active()) return;
        if (next_) next_(value);
    }
    void sendError(const platform::Error& error) {
        if (!active()) return;
        auto handler = std::move(error_);
        finish();
        if (handler) handler(error);
        disposable_.dispose();  // releases the producer's work (and any reference cycle through it)
    }
    void sendCompleted() {
        if (!active()) return;
        auto handler = std::move(completed_);
        finish();
        if (handler) handler();
        disposable_.dispose();
    }
    bool isActive() const { return active(); }
    const Disposable& disposable() const { return disposable_; }

private:
    bool active() const { return !ended_ && !disposable_.isDisposed(); }
    void finish() {
        ended_ = true;
        next_ = nullptr;
        error_ = nullptr;
        completed_ = nullptr;
    }
    NextFn next_;
    ErrorFn error_;
    CompletedFn completed_;
    Disposable disposable_;
    bool ended_ = false;
};

template <class T>
class Signal {
public:
    using Producer = std::function<Disposable(std::shared_ptr<Subscriber<T>>)>;

    Signal() : producer_(std::make_shared<Producer>([](std::shared_ptr<Subscriber<T>> s) {
          s->sendCompleted();
          return Disposable();
      })) {}
    static Signal create(Producer producer) { return Signal(std::move(producer)); }

    // Runs the producer for this subscriber; the returned disposable ends the subscription and cancels the work.
    Disposable subscribe(typename Subscriber<T>::NextFn next, typename Subscriber<T>::ErrorFn error = {},
                         typename Subscriber<T>::CompletedFn completed = {}) const {
        Disposable subscription;
        auto subscriber =
            std::make_shared<Subscriber<T>>(std::move(next), std::move(error), std::move(completed), subscription);
        Disposable work = (*producer_)(subscriber);
        subscription.add([work] { work.dispose(); });
        return subscription;
    }

    // Transforms each value.
    template <class F, class U = std::invoke_result_t<F, const T&>>
    Signal<U> map(F fn) const {
        auto producer = producer_;
        return Signal<U>::create([producer, fn](std::shared_ptr<Subscriber<U>> s) {
            return Signal(producer).subscribe([s, fn](const T& v) { s->sendNext(fn(v)); },
                                              [s](const platform::Error& e) { s->sendError(e); },
                                              [s] { s->sendCompleted(); });
        });
    }

    // Runs a side effect for each value before passing it on.
    Signal doNext(std::function<void(const T&)> effect) const {
        auto producer = producer_;
        return create([producer, effect](std::shared_ptr<Subscriber<T>> s) {
            return Signal(producer).subscribe(
                [s, effect](const T& v) {
                    if (effect) effect(v);
                    s->sendNext(v);
                },
                [s](const platform::Error& e) { s->sendError(e); }, [s] { s->sendCompleted(); });
        });
    }

    // Completes at once without a value.
    static Signal empty() { return Signal(); }
    // Fails at once with `error`.
    static Signal error(platform::Error error) {
        return create([error](std::shared_ptr<Subscriber<T>> s) {
            s->sendError(error);
            return Disposable();
        });
    }
    // Sends `value` and completes.
    static Signal just(T value) {
        return create([value](std::shared_ptr<Subscriber<T>> s) {
            s->sendNext(value);
            s->sendCompleted();
            return Disposable();
        });
    }

private:
    explicit Signal(Producer producer) : producer_(std::make_shared<Producer>(std::move(producer))) {}
    explicit Signal(std::shared_ptr<Producer> producer) : producer_(std::move(producer)) {}
    template <class>
    friend class Signal;
    std::shared_ptr<Producer> producer_;
};

}  // namespace platform::signals
