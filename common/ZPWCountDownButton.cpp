#include "common/ZPWCountDownButton.h"

#include "common/WeakCall.h"
#include "platform/foundation/Date.h"

#include <cmath>
#include <string>

using namespace platform::ui;

ZPWCountDownButton::~ZPWCountDownButton() {
    // The timer's callback only holds the button weakly: nothing is left to tick for.
    if (timer_) timer_->invalidate();
}

std::shared_ptr<ZPWCountDownButton> ZPWCountDownButton::buttonWithType(ButtonType type) {
    return std::make_shared<ZPWCountDownButton>(type);
}

void ZPWCountDownButton::addToucheHandler(TouchedDownBlock touchHandler) {
    touchedDownBlock_ = std::move(touchHandler);
    const Action action = [](Control& sender) {
        if (auto* button = dynamic_cast<ZPWCountDownButton*>(&sender)) button->touched(sender);
    };
    // The button is its own target; the platform keeps one such action however often it is added.
    if (auto self = weak_from_this().lock()) addTarget(self, "touched:", action, ControlEventTouchUpInside);
    else addAction(action, ControlEventTouchUpInside);
}

void ZPWCountDownButton::touched(Control& sender) {
    if (!touchedDownBlock_) return;
    // A copy: the handler may replace itself.
    const auto handler = touchedDownBlock_;
    handler(*this, sender.tag());
}

void ZPWCountDownButton::startWithSecond(int second) {
    if (timer_) timer_->invalidate();
    totalSecond_ = second;
    second_ = second;
    // The run loop has no modes: a timer on it also ticks while a list scrolls.
    std::weak_ptr<ZPWCountDownButton> weak = std::static_pointer_cast<ZPWCountDownButton>(sharedFromThis());
    timer_ = platform::RunLoop::main().scheduleTimer(kTickInterval, true,
                                                     weakCall(weak, &ZPWCountDownButton::timerStart));
    startDate_ = platform::Date::now();
}

void ZPWCountDownButton::timerStart(platform::Timer& /*timer*/) {
    const double elapsed = platform::Date::now() - startDate_;
    second_ = totalSecond_ - static_cast<int>(std::floor(elapsed + 0.5));
    if (second_ < 0) {
        stop();
        return;
    }
    if (didChangeBlock_) {
        const auto change = didChangeBlock_;
        setCountTitle([&] { return change(*this, second_); });
    } else {
        setCountTitle([&] { return std::to_string(second_) + "秒"; });
    }
}

void ZPWCountDownButton::stop() {
    if (!timer_ || !timer_->isValid()) return;
    timer_->invalidate();
    second_ = totalSecond_;
    if (didFinishedBlock_) {
        const auto finish = didFinishedBlock_;
        setCountTitle([&] { return finish(*this, totalSecond_); });
    } else {
        setCountTitle([] { return std::string("重新获取"); });
    }
}

void ZPWCountDownButton::setCountTitle(const std::function<std::string()>& text) {
    setTitle(text(), ControlStateNormal);
    setTitle(text(), ControlStateDisabled);
}
