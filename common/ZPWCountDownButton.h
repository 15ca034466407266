#pragma once
// A button that counts seconds down in its title, for asking again for an SMS code. startWithSecond starts a
// repeating one-second timer on the main run loop; each tick shows the seconds left ("59秒" ... "0秒", or the
// change callback's text) and one tick after 0 the count stops and shows the finish text ("重新获取" unless a
// finish callback gives another). Enabling and disabling the button is the caller's business.
// Made like any platform button: ZPWCountDownButton::buttonWithType(ButtonType::Custom).

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/Button.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZPWCountDownButton : public platform::ui::Button {
    PLATFORM_CLASS(ZPWCountDownButton, Button)
public:
    using TouchedDownBlock = std::function<void(ZPWCountDownButton& button, std::int64_t tag)>;
    // Gets the seconds left; answers the title to show.
    using DidChangeBlock = std::function<std::string(ZPWCountDownButton& button, int second)>;
    // Gets the total seconds of the count; answers the title to show.
    using DidFinishedBlock = std::function<std::string(ZPWCountDownButton& button, int totalSecond)>;

    using Button::Button;
    ~ZPWCountDownButton() override;
    static std::shared_ptr<ZPWCountDownButton> buttonWithType(platform::ui::ButtonType type);

    // Keeps the handler and makes touched the action of touch up inside.
    void addToucheHandler(TouchedDownBlock touchHandler);
    // Calls the touch handler, when set, with the button and the sender's tag.
    void touched(platform::ui::Control& sender);
    // Counts down from n. A count already running is stopped first (without its finish title), so one timer
    // at most is ever live. The title changes with the first tick.
    void startWithSecond(int second);
    // One tick of the timer.
    void timerStart(platform::Timer& timer);
    // While counting: stops the timer, resets second to totalSecond and shows the finish title. Otherwise
    // nothing.
    void stop();
    void didChange(DidChangeBlock didChangeBlock) { didChangeBlock_ = std::move(didChangeBlock); }
    void didFinished(DidFinishedBlock didFinishedBlock) { didFinishedBlock_ = std::move(didFinishedBlock); }

    int second() const { return second_; }
    void setSecond(int second) { second_ = second; }
    int totalSecond() const { return totalSecond_; }
    void setTotalSecond(int totalSecond) { totalSecond_ = totalSecond; }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }
    // Seconds since 1970 (platform::Date) when the count started.
    double startDate() const { return startDate_; }

    static constexpr double kTickInterval = 1.0;

private:
    // Sets the title of the normal and the disabled state, asking `text` once for each.
    void setCountTitle(const std::function<std::string()>& text);

    int second_ = 0;
    int totalSecond_ = 0;
    std::shared_ptr<platform::Timer> timer_;
    double startDate_ = 0;
    DidChangeBlock didChangeBlock_;
    DidFinishedBlock didFinishedBlock_;
    TouchedDownBlock touchedDownBlock_;
};
