#pragma once
// A small application for screen tests: its delegate puts the controller that `makeRoot` returns into a key window
// as large as the main screen.

#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/signals/Signal.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"

#include <functional>
#include <memory>

namespace apptest {

class HostDelegate : public platform::ApplicationDelegate {
public:
    explicit HostDelegate(std::function<std::shared_ptr<platform::ui::ViewController>()> makeRoot)
        : makeRoot_(std::move(makeRoot)) {}
    bool didFinishLaunching(platform::Application&, const platform::Value::Dictionary&) override {
        window = std::make_shared<platform::ui::Window>();
        window->setRootViewController(makeRoot_ ? makeRoot_() : nullptr);
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<platform::ui::Window> window;

private:
    std::function<std::shared_ptr<platform::ui::ViewController>()> makeRoot_;
};

// A signal that delivers `value` (then completes) on a later turn of the main run loop, as answers arrive.
template <class T>
platform::signals::Signal<T> deferredValue(T value) {
    using platform::signals::Subscriber;
    return platform::signals::Signal<T>::create(
        [value](std::shared_ptr<Subscriber<T>> s) {
            platform::RunLoop::main().async([s, value] {
                s->sendNext(value);
                s->sendCompleted();
            });
            return platform::signals::Disposable();
        });
}

// A signal that fails with `error` on a later turn of the main run loop.
template <class T = platform::Value>
platform::signals::Signal<T> deferredError(platform::Error error) {
    using platform::signals::Subscriber;
    return platform::signals::Signal<T>::create(
        [error](std::shared_ptr<Subscriber<T>> s) {
            platform::RunLoop::main().async([s, error] { s->sendError(error); });
            return platform::signals::Disposable();
        });
}

}  // namespace apptest
