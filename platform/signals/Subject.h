#pragma once
// A hot signal that the owner sends on: delivers synchronously to the current subscribers and never completes.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/signals/Disposable.h"

namespace platform::signals {

template <class T>
class Subject {
public:
    explicit Subject(std::string name = {}) : state_(std::make_shared<State>()) { state_->name = std::move(name); }

    const std::string& name() const { return state_->name; }

    Disposable subscribe(std::function<void(const T&)> next) const {
        const auto id = state_->nextId++;
        state_->subscribers.push_back({id, std::move(next)});
        std::weak_ptr<State> weak = state_;
        return Disposable([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->subscribers, [id](const Entry& e) { return e.id == id; });
        });
    }

    // Delivers to the subscribers present now; one that unsubscribes during delivery is not called afterwards.
    void sendNext(const T& value) const {
        auto keep = state_;
        std::vector<std::uint64_t> ids;
        for (const auto& e : keep->subscribers) ids.push_back(e.id);
        for (auto id : ids) {
            auto it = std::find_if(keep->subscribers.begin(), keep->subscribers.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == keep->subscribers.end()) continue;
            auto fn = it->fn;  // the subscriber may unsubscribe while it runs
            if (fn) fn(value);
        }
    }
    std::size_t subscriberCount() const { return state_->subscribers.size(); }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void(const T&)> fn;
    };
    struct State {
        std::string name;
        std::uint64_t nextId = 1;
        std::vector<Entry> subscribers;
    };
    std::shared_ptr<State> state_;
};

// What the owner of a subject hands to others: the same subscribers, without the right to send. Cheap to copy;
// shares the subject's subscribers.
template <class T>
class Output {
public:
    explicit Output(const Subject<T>& subject) : subject_(subject) {}

    const std::string& name() const { return subject_.name(); }
    Disposable subscribe(std::function<void(const T&)> next) const { return subject_.subscribe(std::move(next)); }
    std::size_t subscriberCount() const { return subject_.subscriberCount(); }

private:
    Subject<T> subject_;
};

}  // namespace platform::signals
