#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/BaseViewModel.h"
#include "platform/signals/Signal.h"

using platform::Value;
using platform::signals::Disposable;
using platform::signals::Signal;
using platform::signals::Subscriber;

namespace {

// A request that stays open until the test answers it, and records whether it was cancelled.
struct PendingRequest {
    std::shared_ptr<Subscriber<Value>> subscriber;
    bool cancelled = false;

    Signal<Value> signal() {
        return Signal<Value>::create([this](std::shared_ptr<Subscriber<Value>> s) {
            subscriber = s;
            return Disposable([this] { cancelled = true; });
        });
    }
};

class SampleViewModel : public BaseViewModel {
    PLATFORM_CLASS(SampleViewModel, BaseViewModel)
public:
    std::vector<std::string> handled;
    void request(const Signal<Value>& signal) {
        subscribeRequest<SampleViewModel>(
            signal,
            [](SampleViewModel& self, const Value& value) {
                self.handled.push_back(value.textLenient().value_or("?"));
                self.sendContent(Value("tag"));
            },
            [](SampleViewModel& self, const platform::Error& error) { self.sendError(error); });
    }
    void announceNothingChangedAndNoFailure() {
        sendContent(Value());
        sendError(std::nullopt);
    }
};

// Observers get outputs they can listen to and not send on.
template <class Signal>
constexpr bool canSendOn = requires(const Signal& signal) { signal.sendNext(Value()); };
static_assert(canSendOn<platform::signals::Subject<Value>>);
static_assert(!canSendOn<decltype(std::declval<BaseViewModel&>().updatedContentSignal())>);
static_assert(!canSendOn<decltype(std::declval<BaseViewModel&>().errorSignal())>);

}  // namespace

TEST(BaseViewModel, KeepsSubscriptionsButIgnoresNone) {
    auto viewModel = std::make_shared<BaseViewModel>();
    EXPECT_TRUE(viewModel->autoDispose());
    viewModel->addDisposeSignal(std::nullopt);
    EXPECT_TRUE(viewModel->getDisposeArray().empty());
    Disposable kept;
    viewModel->addDisposeSignal(kept);
    ASSERT_EQ(viewModel->getDisposeArray().size(), 1u);
    EXPECT_EQ(viewModel->getDisposeArray()[0], kept);
    viewModel->clearDisposeSignals();
    EXPECT_TRUE(viewModel->getDisposeArray().empty());
    viewModel.reset();
    EXPECT_FALSE(kept.isDisposed());  // cleared entries are forgotten, not disposed
}

TEST(BaseViewModel, DisposeRunsInAddedOrderThenEmptiesAndClearsLoading) {
    auto viewModel = std::make_shared<BaseViewModel>();
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) viewModel->addDisposeSignal(Disposable([&order, i] { order.push_back(i); }));
    viewModel->setLoading(true);
    viewModel->dispose();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(viewModel->getDisposeArray().empty());
    EXPECT_FALSE(viewModel->isLoading());
}

TEST(BaseViewModel, SignalsDeliverToSubscribersAndAreNamedAfterTheClass) {
    auto viewModel = std::make_shared<SampleViewModel>();
    EXPECT_EQ(viewModel->updatedContentSignal().name(), "SampleViewModel updatedContentSignal");
    EXPECT_EQ(viewModel->errorSignal().name(), "SampleViewModel errorSignal");
    std::vector<Value> contents;
    std::vector<std::optional<platform::Error>> errors;
    auto a = viewModel->updatedContentSignal().subscribe([&](const Value& v) { contents.push_back(v); });
    auto b = viewModel->errorSignal().subscribe([&](const std::optional<platform::Error>& e) { errors.push_back(e); });
    viewModel->announceNothingChangedAndNoFailure();
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_TRUE(contents[0].isNull());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0]);
}

TEST(BaseViewModel, RequestHandlersRunWhileTheViewModelLives) {
    auto viewModel = std::make_shared<SampleViewModel>();
    PendingRequest answer, failure;
    std::vector<Value> contents;
    std::vector<std::optional<platform::Error>> errors;
    auto a = viewModel->updatedContentSignal().subscribe([&](const Value& v) { contents.push_back(v); });
    auto b = viewModel->errorSignal().subscribe([&](const std::optional<platform::Error>& e) { errors.push_back(e); });
    viewModel->request(answer.signal());
    viewModel->request(failure.signal());
    EXPECT_EQ(viewModel->getDisposeArray().size(), 2u);
    answer.subscriber->sendNext(Value("ok"));
    failure.subscriber->sendError(platform::Error("domain", -1, "failed"));
    EXPECT_EQ(viewModel->handled, std::vector<std::string>{"ok"});
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(contents[0], Value("tag"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->code, -1);
}

TEST(BaseViewModel, ReleaseCancelsRunningRequests) {
    PendingRequest request;
    auto viewModel = std::make_shared<SampleViewModel>();
    viewModel->request(request.signal());
    viewModel.reset();
    EXPECT_TRUE(request.cancelled);
    EXPECT_FALSE(request.subscriber->isActive());
    request.subscriber->sendNext(Value("late"));  // nothing of a cancelled request is delivered
}

TEST(BaseViewModel, ReleaseWithAutoDisposeClearedKeepsRequestsRunning) {
    PendingRequest request;
    auto viewModel = std::make_shared<SampleViewModel>();
    viewModel->setAutoDispose(false);
    viewModel->request(request.signal());
    std::weak_ptr<SampleViewModel> weak = viewModel;
    viewModel.reset();
    EXPECT_FALSE(request.cancelled);
    EXPECT_TRUE(request.subscriber->isActive());
    request.subscriber->sendNext(Value("late"));  // the handler holds the view model weakly: nothing runs
    EXPECT_TRUE(weak.expired());
}
