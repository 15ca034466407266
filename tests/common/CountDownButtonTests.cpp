// The count-down button under the virtual clock: the titles second by second, the change and finish callbacks,
// stopping, restarting while counting (one live timer), the touch handler, and a snapshot mid-count.

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/ZPWCountDownButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/Font.h"
#include "tests/support/ControlTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;
using platform::RunLoop;

// Each test gets a button set up as the screen sets it up and attached to the fixture's root view;
// liveTimers() then counts only the run-loop timers added after SetUp.
class CountDownTest : public testsupport::ControlTestFixture {
protected:
    void SetUp() override {
        // Wrapping the base SetUp stops this SetUp on a fatal failure there, before a button is
        // built on a fixture that isn't ready.
        ASSERT_NO_FATAL_FAILURE(ControlTestFixture::SetUp());
        // As the registration screen makes it.
        button = ZPWCountDownButton::buttonWithType(ButtonType::Custom);
        button->setFrame({225, 100, 60, 25});
        button->setTitle("获取验证码", ControlStateNormal);
        button->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
        button->setCornerRadius(2);
        button->setClipsToBounds(true);
        button->titleLabel()->setFont(Font::systemFont(8));
        rootView()->addSubview(button);
        // Recorded after the button is built and attached, so any timers the fixture or the view
        // tree already hold are left out of liveTimers().
        baselineTimers = RunLoop::main().timerCount();
    }

    // A title that isn't set reads as an empty string, so a comparison fails with a readable value
    // and never dereferences an empty optional.
    std::string title(unsigned state = ControlStateNormal) const { return button->titleForState(state).value_or(""); }
    std::size_t liveTimers() const { return RunLoop::main().timerCount() - baselineTimers; }

    std::shared_ptr<ZPWCountDownButton> button;
    std::size_t baselineTimers = 0;
};

// "59秒" ... "0秒" one a second, then "重新获取".
std::vector<std::string> expectedCount(int from, const std::string& format) {
    std::vector<std::string> titles;
    // Starts at from - 1 because the first tick already shows one second gone; e.g.
    // expectedCount(3, "%d秒") gives "2秒", "1秒", "0秒", three titles in all.
    for (int s = from - 1; s >= 0; --s) {
        std::string t = format;
        // The format must contain "%d"; the two characters of that placeholder are replaced by the
        // number.
        t.replace(t.find("%d"), 2, std::to_string(s));
        titles.push_back(t);
    }
    return titles;
}

TEST_F(CountDownTest, SixtySecondsCountDownSecondBySecondThenOfferAgain) {
    button->startWithSecond(60);
    EXPECT_EQ(title(), "获取验证码");  // unchanged until the first tick
    EXPECT_EQ(liveTimers(), 1u);
    // The first half-second stays short of the first tick; the next half-second brings the clock
    // to 1 s, where the title becomes "59秒".
    driver.advance(0.5);
    EXPECT_EQ(title(), "获取验证码");

    std::vector<std::string> seen;
    driver.advance(0.5);
    // Sixty samples taken at 1 s through 60 s, each also checking that the disabled-state title
    // follows the normal one.
    for (int i = 0; i < 60; ++i) {
        seen.push_back(title());
        EXPECT_EQ(title(ControlStateDisabled), title());
        driver.advance(1);
    }
    EXPECT_EQ(seen, expectedCount(60, "%d秒"));
    EXPECT_EQ(title(), "重新获取");  // 61 s after the start
    EXPECT_EQ(title(ControlStateDisabled), "重新获取");
    // Once the count finishes, second() is back at the total rather than 0.
    EXPECT_EQ(button->second(), 60);
    EXPECT_FALSE(button->timer()->isValid());
    EXPECT_EQ(liveTimers(), 0u);

    // Thirty more seconds with no live timer leave the finish title in place.
    driver.advance(30);
    EXPECT_EQ(title(), "重新获取");
}

TEST_F(CountDownTest, CallbacksGiveTheTitlesAndAreAskedOncePerState) {
    std::vector<int> changes;
    std::vector<int> finishes;
    // The callback gets the remaining seconds, and the string it returns becomes the title.
    button->didChange([&](ZPWCountDownButton& b, int second) {
        EXPECT_EQ(&b, button.get());
        changes.push_back(second);
        return "剩余" + std::to_string(second) + "秒";
    });
    button->didFinished([&](ZPWCountDownButton&, int total) {
        finishes.push_back(total);
        return std::string("再次获取");
    });
    button->startWithSecond(3);
    driver.advance(1);
    EXPECT_EQ(title(), "剩余2秒");
    EXPECT_EQ(title(ControlStateDisabled), "剩余2秒");
    // This moves the clock from 1 s to 4 s: the ticks at 2 s and 3 s show 1 and 0, and the tick at
    // 4 s finishes the count.
    driver.advance(3);
    // Each value appears twice because the callback is asked once for the normal title and once
    // for the disabled one: three ticks showing 2, 1 and 0 make six calls, and the finish makes
    // two.
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 1, 1, 0, 0}));
    EXPECT_EQ(finishes, (std::vector<int>{3, 3}));
    EXPECT_EQ(title(), "再次获取");
    EXPECT_EQ(title(ControlStateDisabled), "再次获取");
}

TEST_F(CountDownTest, ElapsedTimeRoundsToTheNearestSecondHalvesUp) {
    struct Case {
        double at;
        const char* title;
    };
    // Remaining time is the total minus the elapsed time rounded half up: at 0.49 s it rounds to 0
    // and shows "10秒", at 0.5 s to 1 and shows "9秒", at 2.5 s to 3 and shows "7秒".
    button->startWithSecond(10);
    double now = 0;
    for (const Case c : {Case{0.49, "10秒"}, Case{0.5, "9秒"}, Case{0.99, "9秒"}, Case{2.5, "7秒"}}) {
        SCOPED_TRACE(c.at);
        // Ticks between the regular ones (the clock of the run loop moves on; the timer is asked directly).
        driver.advance(c.at - now);
        now = c.at;
        // Calls the tick handler directly with the button's own timer, so the title is computed at
        // a time between two regular ticks.
        button->timerStart(*button->timer());
        EXPECT_EQ(title(), c.title);
    }
}

TEST_F(CountDownTest, StopWhileCountingShowsTheFinishTitleAndStopWhenIdleChangesNothing) {
    bool finished = false;
    button->didFinished([&](ZPWCountDownButton&, int) {
        finished = true;
        return std::string("重新获取");
    });
    // Stopping before any start neither calls the finish callback nor changes the title.
    button->stop();
    EXPECT_FALSE(finished);
    EXPECT_EQ(title(), "获取验证码");

    button->startWithSecond(60);
    driver.advance(5);
    EXPECT_EQ(title(), "55秒");
    EXPECT_EQ(button->second(), 55);
    // Stopping mid-count calls the finish callback, puts second() back to the total and removes
    // the live timer.
    button->stop();
    EXPECT_TRUE(finished);
    EXPECT_EQ(title(), "重新获取");
    EXPECT_EQ(button->second(), 60);
    EXPECT_EQ(liveTimers(), 0u);

    finished = false;
    button->stop();  // already stopped
    EXPECT_FALSE(finished);
    // Ten seconds with nothing ticking leave the finish title as it was.
    driver.advance(10);
    EXPECT_EQ(title(), "重新获取");
}

TEST_F(CountDownTest, RestartingWhileCountingKeepsOneLiveTimer) {
    button->startWithSecond(60);
    driver.advance(10);
    EXPECT_EQ(title(), "50秒");

    // Starting again replaces the running timer rather than adding a second one, and the title
    // keeps "50秒" until the new count's first tick.
    button->startWithSecond(5);
    EXPECT_EQ(liveTimers(), 1u);
    EXPECT_EQ(button->totalSecond(), 5);
    EXPECT_EQ(title(), "50秒");  // no finish title in between
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        driver.advance(1);
        seen.push_back(title());
    }
    EXPECT_EQ(seen, expectedCount(5, "%d秒"));
    driver.advance(1);
    EXPECT_EQ(title(), "重新获取");
    EXPECT_EQ(liveTimers(), 0u);

    // Nothing left ticking from the first count.
    driver.advance(120);
    EXPECT_EQ(title(), "重新获取");
    // second() reports the new total of 5, not the first count's 60.
    EXPECT_EQ(button->second(), 5);
}

TEST_F(CountDownTest, ReleasingTheButtonLeavesNoTimerBehind) {
    button->startWithSecond(60);
    driver.advance(2);
    // Removing the button from the view tree first leaves the fixture's pointer as the only
    // reference this test holds.
    button->removeFromSuperview();
    button.reset();
    EXPECT_EQ(liveTimers(), 0u);
    // Seventy seconds pass the point where the first count would have finished, so a leftover tick
    // would fire after the button is gone.
    driver.advance(70);
}

TEST_F(CountDownTest, TouchHandlerGetsTheButtonAndItsTagOncePerTap) {
    std::vector<std::int64_t> tags;
    button->setTag(7);
    const auto handler = [&](ZPWCountDownButton& b, std::int64_t tag) {
        EXPECT_EQ(&b, button.get());
        tags.push_back(tag);
    };
    button->addToucheHandler(handler);
    button->addToucheHandler(handler);  // the same action again is not added twice
    // tap returns the view that received the touch; checking that it is the button rules out
    // another view taking the tap.
    ASSERT_EQ(driver.tap(button), button);
    EXPECT_EQ(tags, std::vector<std::int64_t>{7});

    // The screen disables the button while it counts: taps then reach nothing.
    button->setEnabled(false);
    // A disabled button gets no touch, so the handler list stays at one tag.
    driver.tap(button);
    EXPECT_EQ(tags.size(), 1u);
}

TEST_F(CountDownTest, SnapshotMidCount) {
    button->didChange([](ZPWCountDownButton&, int second) { return "剩余" + std::to_string(second) + "秒"; });
    // Disabled before the start, so the snapshot shows the disabled-state title that the callback
    // supplies.
    button->setEnabled(false);
    button->startWithSecond(60);
    driver.advance(1);
    EXPECT_EQ(title(ControlStateDisabled), "剩余59秒");
    // Only a non-empty snapshot is checked here; its content isn't compared.
    EXPECT_FALSE(driver.snapshot("count-down-button").empty());
}

}  // namespace
