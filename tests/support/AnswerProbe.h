#pragma once
// A typed answer as one plain value, so that a table can hold requests of different answer types and a probe can
// read what came: the payload (a model as an object value, a page as an array of them, a dictionary as it is), a
// refusal as {"refused": message or null}, an unusable answer as {"unusable": reason}.

#include <memory>
#include <type_traits>

#include "common/Answer.h"
#include "platform/foundation/Value.h"

namespace testsupport {

template <class T>
platform::Value plain(const Answer<T>& answer) {
    using platform::Value;
    if (const auto* payload = answer.value()) {
        if constexpr (std::is_same_v<T, Value>) {
            return *payload;
        } else if constexpr (std::is_base_of_v<platform::Object, T>) {
            return Value(std::static_pointer_cast<platform::Object>(*payload));
        } else {
            Value::Array rows;
            for (const auto& row : *payload) rows.push_back(Value(std::static_pointer_cast<platform::Object>(row)));
            return Value(std::move(rows));
        }
    }
    if (const auto* refused = answer.refusal())
        return Value(Value::Dictionary{{"refused", refused->message ? Value(*refused->message) : Value()}});
    return Value(Value::Dictionary{{"unusable", Value(*answer.unusableReason())}});
}

template <class T>
platform::signals::Signal<platform::Value> plain(const AnswerSignal<T>& signal) {
    return signal.map([](const Answer<T>& answer) { return plain(answer); });
}

// The model of a model answer; none for a refusal or an unusable answer.
template <class M>
std::shared_ptr<M> modelOf(const Answer<M>& answer) {
    const auto* model = answer.value();
    return model ? *model : nullptr;
}

inline bool isUnusable(const platform::Value& plainAnswer) { return plainAnswer.find("unusable") != nullptr; }

}  // namespace testsupport
