// A desktop's keys in the SDL window, sent by the system itself (xdotool on a display): Tab moves into a field,
// whose caret is drawn in the frame and blinks on the clock; Escape and Enter answer an alert.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/WindowHost.h"
#include "tests/support/SystemInput.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/controllers/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ui;
using platform::render::Pixel;
using platform::render::WindowHost;

class WindowHostKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto reason = testsupport::systemInputUnavailable()) GTEST_SKIP() << *reason;
        environment_.emplace();
        window->setBackgroundColor(Color::white());
        window->addSubview(field);
        window->makeKeyAndVisible();
        host.emplace();
        ASSERT_TRUE(host->open(title));
        ASSERT_TRUE(host->frame());
    }
    void TearDown() override {
        host.reset();
        environment_.reset();
    }

    // Keys for the window found by its title, through the X server.
    int keys(const std::string& names) {
        const std::string command = "xdotool search --sync --name '^" + title +
                                    "$' mousemove --window %1 5 5 key --delay 30 " + names + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    bool framesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) host->frame();
        return done();
    }
    // The frame's pixel at a point given in the screen's points (scale 2).
    Pixel at(Point point) { return host->renderFrame().pixel(int(point.x * 2), int(point.y * 2)); }

    const std::string title = "window keys test";
    std::optional<platform::EnvironmentScope> environment_;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{20, 200, 280, 40});
    std::optional<WindowHost> host;
};

TEST_F(WindowHostKeysTest, TabFocusesTheFieldWhoseCaretIsDrawnAndBlinks) {
    const Pixel white{255, 255, 255, 255};
    const Pixel caret{0, 122, 255, 255};
    // The empty field's caret stands at its left edge, across its middle.
    const Point caretPoint{19.75, 220};
    EXPECT_EQ(at(caretPoint), white);
    ASSERT_EQ(keys("Tab"), 0);
    ASSERT_TRUE(framesUntil([&] { return field->isFirstResponder(); }));
    EXPECT_EQ(at(caretPoint), caret);
    auto& loop = platform::RunLoop::main();
    loop.advance(Keyboard::kCaretBlinkInterval);
    EXPECT_EQ(at(caretPoint), white);
    loop.advance(Keyboard::kCaretBlinkInterval);
    EXPECT_EQ(at(caretPoint), caret);
    // Typed text pushes the caret on; Return in a field without a return action changes nothing; Escape ends
    // editing and the caret goes.
    ASSERT_EQ(keys("1 2 Left BackSpace"), 0);
    ASSERT_TRUE(framesUntil([&] { return field->text() == "2"; })) << field->text();
    EXPECT_EQ(field->selectedRange(), (TextRange{0, 0}));
    ASSERT_EQ(keys("Return 3"), 0);
    ASSERT_TRUE(framesUntil([&] { return field->text() == "32"; })) << field->text();
    ASSERT_EQ(keys("Escape"), 0);
    ASSERT_TRUE(framesUntil([&] { return !field->isFirstResponder(); }));
    EXPECT_EQ(at(caretPoint), white);
}

TEST_F(WindowHostKeysTest, EscapeAndEnterAnswerTheAlertOnScreen) {
    std::vector<long> answers;
    const auto record = [&](AlertView&, long index) { answers.push_back(index); };
    AlertView::showWithTitle("发现新版本", "1. 修复已知问题", "稍后再说", {"现在更新"}, record);
    AlertView::showWithTitle("温馨提示", "账号不能为空！", std::nullopt, {"确定"}, record);
    ASSERT_EQ(keys("Escape"), 0);
    ASSERT_TRUE(framesUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], 0);  // the cancel button
    ASSERT_EQ(keys("Return"), 0);
    ASSERT_TRUE(framesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], 0);  // the only button
    EXPECT_EQ(AlertView::topAlert(), nullptr);
}

}  // namespace
