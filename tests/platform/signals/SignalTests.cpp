/*
 * Tests cold signals built from a producer, disposal of subscriptions, the just, empty and error
 * factories with map and doNext, shared cleanup in Disposable, and subjects that fan values out to
 * subscribers. Recorder turns each next, error and completion into a string, so one vector
 * comparison checks both the values and their order. The tests expect a producer to run once per
 * subscription and never before one. They also expect events after completion or disposal to be
 * dropped, and cleanup to run at most once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/signals/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/signals/Subject.h"

using platform::Error;
using namespace platform::signals;

namespace {
// Records the three callbacks of one subscription as strings such as "next:2", "error:-1001" or
// "completed", in arrival order.
struct Recorder {
    std::vector<std::string> events;
    template <class T>
    Disposable on(const Signal<T>& s) {
        // The lambdas capture this, so the Recorder must outlive any delivery on the returned
        // subscription; every test keeps it alive for its whole body.
        return s.subscribe([this](const T& v) { events.push_back("next:" + std::to_string(v)); },
                           [this](const Error& e) { events.push_back("error:" + std::to_string(e.code)); },
                           [this] { events.push_back("completed"); });
    }
};
}  // namespace

TEST(SignalTest, ColdSignalRunsTheProducerForEachSubscription) {
    int runs = 0;
    // The producer runs again on each subscribe and sends its run count, so the first subscriber
    // sees 1 and the second sees 2.
    auto signal = Signal<int>::create([&](std::shared_ptr<Subscriber<int>> s) {
        ++runs;
        s->sendNext(runs);
        s->sendCompleted();
        s->sendNext(99);  // after completion: ignored
        return Disposable();
    });
    // Creating the signal runs nothing, because the producer waits for a subscriber.
    EXPECT_EQ(runs, 0);
    Recorder a, b;
    a.on(signal);
    b.on(signal);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(a.events, (std::vector<std::string>{"next:1", "completed"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"next:2", "completed"}));
}

TEST(SignalTest, DisposeCancelsTheWorkAndNothingArrivesAfterwards) {
    std::shared_ptr<Subscriber<int>> pending;
    int cancelled = 0;
    auto signal = Signal<int>::create([&](std::shared_ptr<Subscriber<int>> s) {
        pending = s;
        // The Disposable returned by the producer is its cancellation hook, and the test counts
        // how often that hook runs.
        return Disposable([&] { ++cancelled; });
    });
    Recorder r;
    Disposable d = r.on(signal);
    d.dispose();
    // A second dispose must not run the hook again, so cancelled stays at 1.
    d.dispose();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(d.isDisposed());
    // The producer still holds its subscriber after disposal, yet no next, error or completion
    // sent through it may reach the Recorder.
    pending->sendNext(1);
    pending->sendError(Error("d", 1, "late"));
    pending->sendCompleted();
    EXPECT_TRUE(r.events.empty());
}

TEST(SignalTest, OperatorsMapDoNextEmptyAndError) {
    std::vector<std::string> order;
    // doNext sits before map, so the side effect sees the original 2 while the subscriber gets 2 *
    // 10 = 20.
    auto mapped = Signal<int>::just(2)
                      .doNext([&](const int& v) { order.push_back("effect:" + std::to_string(v)); })
                      .map([](const int& v) { return v * 10; });
    Recorder r;
    r.on(mapped);
    EXPECT_EQ(order, std::vector<std::string>{"effect:2"});
    EXPECT_EQ(r.events, (std::vector<std::string>{"next:20", "completed"}));

    Recorder e;
    e.on(Signal<int>::empty());
    EXPECT_EQ(e.events, std::vector<std::string>{"completed"});

    Recorder f;
    // An error skips map's transform and arrives with its code unchanged, -1001.
    f.on(Signal<int>::error(Error("net", -1001, "timed out")).map([](const int& v) { return v + 1; }));
    EXPECT_EQ(f.events, std::vector<std::string>{"error:-1001"});
}

TEST(SignalTest, DisposingAMappedSignalCancelsTheSource) {
    int cancelled = 0;
    auto source =
        Signal<int>::create([&](std::shared_ptr<Subscriber<int>>) { return Disposable([&] { ++cancelled; }); });
    Recorder r;
    auto d = r.on(source.map([](const int& v) { return v; }));
    d.dispose();
    EXPECT_EQ(cancelled, 1);
}

TEST(DisposableTest, CleanupRunsOnceAndLateAdditionsRunAtOnce) {
    int runs = 0;
    Disposable d([&] { ++runs; });
    // copy shares d's cleanup list, so disposing either one runs the list once: 1 + 10 = 11 after
    // both dispose calls.
    Disposable copy = d;
    d.add([&] { runs += 10; });
    copy.dispose();
    d.dispose();
    EXPECT_EQ(runs, 11);
    // Adding to an already disposed Disposable runs the action at once, giving 111.
    d.add([&] { runs += 100; });
    EXPECT_EQ(runs, 111);
    {
        // ScopedDisposable disposes when it goes out of scope at the closing brace, giving 112.
        ScopedDisposable scoped(Disposable([&] { ++runs; }));
    }
    EXPECT_EQ(runs, 112);
}

TEST(SubjectTest, DeliversSynchronouslyToCurrentSubscribers) {
    Subject<int> subject("content");
    std::vector<std::string> got;
    auto a = subject.subscribe([&](const int& v) { got.push_back("a" + std::to_string(v)); });
    subject.sendNext(1);
    // b subscribes after 1 was sent and gets nothing from before, and a is disposed before 3,
    // which gives the order a1, a2, b2, b3.
    auto b = subject.subscribe([&](const int& v) { got.push_back("b" + std::to_string(v)); });
    subject.sendNext(2);
    a.dispose();
    subject.sendNext(3);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2", "b2", "b3"}));
    EXPECT_EQ(subject.name(), "content");
}

TEST(SubjectTest, UnsubscribingDuringDeliveryStopsThatSubscriber) {
    Subject<int> subject;
    std::vector<std::string> got;
    Disposable second;
    Disposable self;
    // self is assigned the result of subscribe, so by the time a value arrives the callback's self
    // already names this subscription.
    self = subject.subscribe([&](const int&) {
        got.push_back("first");
        second.dispose();
        self.dispose();
        subject.subscribe([&](const int&) { got.push_back("added"); });  // not called for this value
    });
    second = subject.subscribe([&](const int&) { got.push_back("second"); });
    // The second subscriber is disposed during delivery of 1 and is skipped for it, and the
    // subscriber added in the callback only joins from the next value.
    subject.sendNext(1);
    EXPECT_EQ(got, std::vector<std::string>{"first"});
    subject.sendNext(2);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));
    // The Disposable for "added" is discarded without being disposed, so that subscriber is the
    // only one left.
    EXPECT_EQ(subject.subscriberCount(), 1u);
}
