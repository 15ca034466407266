#pragma once
// What a client hands on for one business answer, typed: the mapped model (or a page of models), the server's
// refusal with its message, or an answer the app cannot use with the reason (for the log). The client is the one
// place that reads the request helper's decoded JSON; services and view models read these. A transport failure is
// not an answer: it stays the signal's error.
//
// A model answer holds a shared model (`Answer<ZPWFeedBackModel>` holds a std::shared_ptr<ZPWFeedBackModel>, never
// null); any other T is held as it is (`Page<Row>` is a vector of shared rows, `Answer<platform::Value>` a
// dictionary passed on as decoded). Copies share the model, so an answer is cheap to copy and move.

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/mapping/PropertyTypes.h"
#include "platform/signals/Signal.h"

template <class T>
struct AnswerPayload {
    using type = T;
};
template <class T>
    requires std::derived_from<T, platform::Object>
struct AnswerPayload<T> {
    using type = std::shared_ptr<T>;
};

// The rows of one list page, in answer order.
template <class Row>
using Page = std::vector<std::shared_ptr<Row>>;

template <class T>
class Answer {
public:
    using Payload = typename AnswerPayload<T>::type;

    // The server's refusal: a code other than success, with its "message" (none when it gave no text).
    struct Refusal {
        platform::mapping::Text message;
    };
    // An answer of the wrong shape (not an object, no payload where one is needed), or none at all.
    struct Unusable {
        std::string reason;
    };

    static Answer of(Payload payload) { return Answer(std::move(payload)); }
    static Answer refused(platform::mapping::Text message) { return Answer(Refusal{std::move(message)}); }
    static Answer unusable(std::string reason) { return Answer(Unusable{std::move(reason)}); }

    // The payload of a usable answer; nullptr for a refusal or an unusable answer.
    const Payload* value() const { return std::get_if<Payload>(&state_); }
    // The refusal; nullptr unless the server refused.
    const Refusal* refusal() const { return std::get_if<Refusal>(&state_); }
    // The reason an answer could not be used; nullptr unless it could not.
    const std::string* unusableReason() const {
        const auto* unusable = std::get_if<Unusable>(&state_);
        return unusable ? &unusable->reason : nullptr;
    }
    // The server's message of a refusal; none for a usable or an unusable answer.
    platform::mapping::Text refusalMessage() const {
        const Refusal* refused = refusal();
        return refused ? refused->message : platform::mapping::Text();
    }

private:
    explicit Answer(Payload payload) : state_(std::move(payload)) {}
    explicit Answer(Refusal refusal) : state_(std::move(refusal)) {}
    explicit Answer(Unusable unusable) : state_(std::move(unusable)) {}

    std::variant<Payload, Refusal, Unusable> state_;
};

// What a client (and the service passing it through) returns: one typed answer then completion, or the transport
// error.
template <class T>
using AnswerSignal = platform::signals::Signal<Answer<T>>;
