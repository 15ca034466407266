#pragma once
// Base of every view model: the content signal (none or a tag text), the error signal (the transport error or none)
// and the subscriptions of the requests it started, which end with it.
//
// View models are always owned by std::shared_ptr (std::make_shared); request handlers hold them weakly.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "common/Answer.h"
#include "common/ListPager.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/signals/Subject.h"

class BaseViewModel : public platform::Object {
    PLATFORM_CLASS(BaseViewModel, platform::Object)

public:
    using ContentSubject = platform::signals::Subject<platform::Value>;
    using ErrorSubject = platform::signals::Subject<std::optional<platform::Error>>;

    BaseViewModel();
    // Releasing the view model disposes its kept subscriptions first when autoDispose is set and there are any.
    ~BaseViewModel() override;

    // Announces that the view model's data changed: null, or a text tag naming the operation. Observers only
    // listen; the view model alone sends (sendContent).
    platform::signals::Output<platform::Value> updatedContentSignal() const;
    // Announces a request failure: the transport error, or none (sent by the view model alone: sendError).
    platform::signals::Output<std::optional<platform::Error>> errorSignal() const;

    // How a screen listens: `onContent(screen, value)` for each announcement and `onError(screen, failure)` for each
    // failure, both only while the screen lives (it is held weakly).
    template <class Screen, class OnContent, class OnError>
    void observe(const std::shared_ptr<Screen>& screen, OnContent onContent, OnError onError) const {
        std::weak_ptr<Screen> weak = screen;
        updatedContentSignal().subscribe([weak, onContent](const platform::Value& value) {
            if (auto strong = weak.lock()) onContent(*strong, value);
        });
        errorSignal().subscribe([weak, onError](const std::optional<platform::Error>& failure) {
            if (auto strong = weak.lock()) onError(*strong, failure);
        });
    }

    // Keeps a request's subscription; none is ignored.
    void addDisposeSignal(const std::optional<platform::signals::Disposable>& disposable);
    // Forgets the kept subscriptions without disposing them.
    void clearDisposeSignals();
    // Disposes the kept subscriptions in the order they were added, forgets them and clears the busy flag.
    void dispose();
    const std::vector<platform::signals::Disposable>& getDisposeArray() const { return disposeArray_; }

    bool isLoading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }
    bool autoDispose() const { return autoDispose_; }
    void setAutoDispose(bool autoDispose) { autoDispose_ = autoDispose; }

protected:
    // Sends on the view model's own outputs.
    void sendContent(const platform::Value& content) const { contentSubject().sendNext(content); }
    void sendError(const std::optional<platform::Error>& failure) const { errorSubject().sendNext(failure); }
    // How every view model hands its screen the server's refusal: on errorSignal as ServerMessage::refusal of the
    // server's message (its tip). True when `answer` was a refusal (and was sent).
    template <class T>
    bool sendRefusal(const Answer<T>& answer) const {
        const auto* refused = answer.refusal();
        if (refused) sendRefusalMessage(refused->message);
        return refused != nullptr;
    }

    // The view-model request pattern: subscribes to `signal` with handlers that hold this view model weakly (they
    // do not run once it is gone) and keeps the subscription with addDisposeSignal. `Self` is the calling class.
    template <class Self, class T>
    void subscribeRequest(const platform::signals::Signal<T>& signal,
                          std::type_identity_t<std::function<void(Self&, const T&)>> onValue,
                          std::function<void(Self&, const platform::Error&)> onError) {
        std::weak_ptr<platform::Object> weak = weak_from_this();
        auto disposable = signal.subscribe(
            [weak, onValue = std::move(onValue)](const T& value) {
                if (auto strong = weak.lock(); strong && onValue) onValue(static_cast<Self&>(*strong), value);
            },
            [weak, onError = std::move(onError)](const platform::Error& error) {
                if (auto strong = weak.lock(); strong && onError) onError(static_cast<Self&>(*strong), error);
            });
        addDisposeSignal(disposable);
    }

    // The paged-list request pattern: the page answer of `request` goes to the view model's pager (ListPager's
    // receive); `onRows` runs when the rows changed, `onFailure` once when the request still counted and ended
    // without rows (a refusal, an unusable answer or a transport failure).
    template <class Self, class Row>
    void subscribePage(const platform::signals::Signal<Answer<std::vector<Row>>>& signal, ListPager<Row> Self::*pager,
                       const ListPaging::Request& request, std::function<void(Self&)> onRows,
                       std::function<void(Self&, const ListFailure&)> onFailure) {
        subscribeRequest<Self>(
            signal,
            [pager, request, onRows, onFailure](Self& self, const Answer<std::vector<Row>>& answer) {
                (self.*pager).receive(
                    request, answer, [&] { onRows(self); }, [&](const ListFailure& failure) { onFailure(self, failure); });
            },
            [pager, request, onFailure](Self& self, const platform::Error& error) {
                if (auto failure = (self.*pager).receiveError(request, error)) onFailure(self, *failure);
            });
    }

private:
    void sendRefusalMessage(const platform::mapping::Text& message) const;
    const ContentSubject& contentSubject() const;
    const ErrorSubject& errorSubject() const;

    bool loading_ = false;
    bool autoDispose_ = true;
    mutable std::optional<ContentSubject> updatedContentSignal_;
    mutable std::optional<ErrorSubject> errorSignal_;
    std::vector<platform::signals::Disposable> disposeArray_;
};
