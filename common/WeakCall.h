#pragma once
// A handler that reaches its owner only while the owner lives. Controls, list controls, timers and notifications
// keep such handlers, and none of them may keep its screen (or view) alive: each holds the owner weakly, and a
// call after the owner has gone does nothing.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Calls `call` on the owner while the owner lives. `call` is a member function of the owner or anything callable
// with the owner first. It gets the handler's arguments when it takes them (a control action's sender), else none
// (a count-down's tick, a pull to refresh).
template <class Owner, class Call>
class WeakCall {
public:
    WeakCall(std::weak_ptr<Owner> owner, Call call) : owner_(std::move(owner)), call_(std::move(call)) {}

    template <class... Args>
    void operator()(Args&&... args) const {
        const auto strong = owner_.lock();
        if (!strong) return;
        if constexpr (std::is_invocable_v<const Call&, Owner&, Args&&...>)
            std::invoke(call_, *strong, std::forward<Args>(args)...);
        else
            std::invoke(call_, *strong);
    }

private:
    std::weak_ptr<Owner> owner_;
    Call call_;
};

template <class Owner, class Call>
WeakCall<Owner, Call> weakCall(std::weak_ptr<Owner> owner, Call call) {
    return {std::move(owner), std::move(call)};
}

template <class Owner, class Call>
WeakCall<Owner, Call> weakCall(const std::shared_ptr<Owner>& owner, Call call) {
    return {std::weak_ptr<Owner>(owner), std::move(call)};
}
