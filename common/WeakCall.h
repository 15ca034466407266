#pragma once
// A handler that reaches its owner only while the owner lives. Controls, list controls, timers and notifications
// keep such handlers, and none of them may keep its screen (or view) alive: each holds the owner weakly, and a
// call after the owner has gone does nothing.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// `call` is a member function of the owner or anything callable with the owner first. It gets the handler's
// arguments when it takes them (a control action's sender), else none (a count-down's tick, a pull to refresh).
template <class Owner, class Call>
auto weakCall(std::weak_ptr<Owner> owner, Call call) {
    return [weak = std::move(owner), call = std::move(call)](auto&&... args) {
        const auto strong = weak.lock();
        if (!strong) return;
        if constexpr (std::is_invocable_v<Call&, Owner&, decltype(args)...>)
            std::invoke(call, *strong, std::forward<decltype(args)>(args)...);
        else
            std::invoke(call, *strong);
    };
}

template <class Owner, class Call>
auto weakCall(const std::shared_ptr<Owner>& owner, Call call) {
    return weakCall(std::weak_ptr<Owner>(owner), std::move(call));
}
