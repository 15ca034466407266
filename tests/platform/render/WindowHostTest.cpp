// The window host's input mapping (mouse as finger in frame pixels, the wheel to the scroll view under the pointer,
// keys into the first responder), its frame, and, when a display is available, a real SDL window that draws only
// when something changed and hands opened addresses to the desktop's opener.

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/controllers/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::ui;
using platform::render::SdlDisplay;
using platform::render::WindowHost;
using Kind = SdlDisplay::Event::Kind;

class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment_.emplace();
        window->setBackgroundColor(Color::white());
        button->setTitle("提交");
        button->addAction([this](Control&) { ++taps; }, ControlEventTouchUpInside);
        window->addSubview(button);
        window->addSubview(field);
        window->makeKeyAndVisible();
    }
    void TearDown() override { environment_.reset(); }

    static SdlDisplay::Event pointer(Kind kind, Point pt) { return {kind, pt.x * 2, pt.y * 2, {}}; }
    static SdlDisplay::Event key(Kind kind, std::string text = {}) { return {kind, 0, 0, std::move(text)}; }
    static SdlDisplay::Event wheel(Point pt, double dx, double dy) {
        SdlDisplay::Event e{Kind::Wheel, pt.x * 2, pt.y * 2, {}};
        e.dx = dx;
        e.dy = dy;
        return e;
    }
    // A list below the field: 1000 points of content in 200.
    std::shared_ptr<ScrollView> addList() {
        auto list = std::make_shared<ScrollView>(Rect{0, 300, 320, 200});
        list->setContentSize({320, 1000});
        window->addSubview(list);
        return list;
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect{20, 100, 100, 40});
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{20, 200, 280, 40});
    int taps = 0;
    std::optional<platform::EnvironmentScope> environment_;
    WindowHost host;
};

TEST_F(WindowHostTest, MouseActsAsAFingerAtFramePixelsOverScale) {
    EXPECT_TRUE(host.handleEvent(pointer(Kind::PointerDown, {70, 120})));
    EXPECT_TRUE(host.handleEvent(pointer(Kind::PointerMove, {72, 121})));
    EXPECT_TRUE(host.handleEvent(pointer(Kind::PointerUp, {72, 121})));
    EXPECT_EQ(taps, 1);
    // Released outside the button: no tap.
    host.handleEvent(pointer(Kind::PointerDown, {70, 120}));
    host.handleEvent(pointer(Kind::PointerMove, {200, 400}));
    host.handleEvent(pointer(Kind::PointerUp, {200, 400}));
    EXPECT_EQ(taps, 1);
    // A move or release without a press is ignored.
    host.handleEvent(pointer(Kind::PointerUp, {70, 120}));
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowHostTest, KeysGoToTheFirstResponder) {
    host.handleEvent(key(Kind::Text, "x"));  // nothing is first responder: dropped
    host.handleEvent(pointer(Kind::PointerDown, {100, 220}));
    host.handleEvent(pointer(Kind::PointerUp, {100, 220}));
    ASSERT_TRUE(field->isFirstResponder());
    host.handleEvent(key(Kind::Text, "ab"));
    host.handleEvent(key(Kind::Backspace));
    host.handleEvent(key(Kind::Paste, "商户"));
    EXPECT_EQ(field->text(), "a商户");
    host.handleEvent(key(Kind::Escape));
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_FALSE(host.handleEvent(key(Kind::Quit)));
}

TEST_F(WindowHostTest, TheWheelScrollsTheInnermostScrollViewUnderThePointerThatCanMoveThatWay) {
    auto list = addList();
    // A strip that scrolls only sideways, inside the list: a vertical turn over it goes on to the list.
    auto strip = std::make_shared<ScrollView>(Rect{0, 0, 320, 60});
    strip->setContentSize({960, 60});
    list->addSubview(strip);
    host.handleEvent(wheel({160, 320}, 1.5, 0));
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 1.5 * WindowHost::kWheelStep);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 0);
    host.handleEvent(wheel({160, 320}, 0, 1));
    EXPECT_DOUBLE_EQ(list->contentOffset().y, WindowHost::kWheelStep);
    host.handleEvent(wheel({160, 450}, 0, 2));
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 3 * WindowHost::kWheelStep);
    // Over the button, outside every scroll view: nothing moves.
    host.handleEvent(wheel({70, 120}, 0, 3));
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 3 * WindowHost::kWheelStep);
    EXPECT_EQ(taps, 0);
}

TEST_F(WindowHostTest, FrameShowsVisibleWindowsByLevelAtScreenScale) {
    auto overlay = std::make_shared<Window>();
    overlay->setWindowLevel(Window::kLevelAlert);
    overlay->setBackgroundColor(Color::blue());
    overlay->setVisible(true);
    platform::Application::shared().addWindow(overlay);
    const auto windows = WindowHost::visibleWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back(), overlay);
    const auto frame = host.renderFrame();
    EXPECT_EQ(frame.width(), 640);
    EXPECT_EQ(frame.height(), 1136);
    EXPECT_EQ(frame.pixel(300, 600), (platform::render::Pixel{0, 0, 255, 255}));
    // Without a display the host does not open, and a frame only reports that it may go on.
    if (!SdlDisplay::displayNamed()) {
        EXPECT_FALSE(host.open());
        EXPECT_TRUE(host.frame());
    }
}

TEST_F(WindowHostTest, OpensAndPresentsWhenADisplayIsAvailable) {
#ifdef __SANITIZE_ADDRESS__
    // The system's video libraries (D-Bus, GL drivers) keep allocations that the leak checker reports.
    GTEST_SKIP() << "not under AddressSanitizer";
#endif
    if (!WindowHost::isDisplayAvailable()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(host.open("host test"));
    EXPECT_TRUE(host.frame());
    // The run loop goes on, a frame after every turn, until the window is asked to close.
    int ticks = 0;
    auto& loop = platform::RunLoop::main();
    loop.useRealClock();
    auto counter = loop.scheduleTimer(0.02, true, [&](platform::Timer&) { ++ticks; });
    loop.after(0.3, [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_TRUE(host.run());
    counter->invalidate();
    EXPECT_GT(ticks, 3);
}

// Running on a display, the host draws when something shown changed and not while nothing does, and the
// addresses the app opens go to the opener (a stand-in here, the desktop's own in the app) and stay recorded.
TEST_F(WindowHostTest, OnADisplayTheRunningHostDrawsOnlyOnChangeAndHandsAddressesToTheOpener) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "not under AddressSanitizer";
#endif
    if (!WindowHost::isDisplayAvailable()) GTEST_SKIP() << "no display";
    std::vector<std::string> handed;
    host.setURLOpener([&](const std::string& url) { handed.push_back(url); });
    ASSERT_TRUE(host.open("host test"));
    auto& loop = platform::RunLoop::main();
    loop.useRealClock();
    std::uint64_t settled = 0, rested = 0, changed = 0;
    loop.after(0.3, [&] { settled = host.framesDrawn(); });
    loop.after(0.8, [&] {
        rested = host.framesDrawn();
        button->setBackgroundColor(Color::red());
    });
    loop.after(1.0, [&] {
        changed = host.framesDrawn();
        platform::Application::shared().openURL("tel://13800138000");
        platform::Application::shared().openURL("not an address");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_TRUE(host.run());
    EXPECT_GE(settled, 1u);
    // Half a second with nothing changed draws nothing (one frame at most, should the clock's minute turn).
    EXPECT_LE(rested - settled, 1u);
    EXPECT_GE(changed - rested, 1u);
    EXPECT_LE(changed - rested, 2u);
    EXPECT_EQ(handed, std::vector<std::string>{"tel://13800138000"});
    EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{"tel://13800138000"});
    // Headless again: addresses are only recorded.
    platform::Application::shared().openURL("https://x.cn");
    EXPECT_EQ(handed.size(), 1u);
}

// On a display, input from the system itself (the X server's pointer and keyboard, driven by xdotool) reaches the
// window: a click taps the button and typing fills the focused field, at whatever size the window was given.
TEST_F(WindowHostTest, OnADisplayTheSystemsPointerAndKeyboardReachTheWindow) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "not under AddressSanitizer";
#endif
    if (!WindowHost::isDisplayAvailable()) GTEST_SKIP() << "no display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    const std::string title = "window input test";
    ASSERT_TRUE(host.open(title));
    ASSERT_TRUE(host.frame());
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < 64 && !sdlWindow; ++id) {
        SDL_Window* candidate = SDL_GetWindowFromID(id);
        if (candidate && title == SDL_GetWindowTitle(candidate)) sdlWindow = candidate;
    }
    ASSERT_NE(sdlWindow, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    const Size screen = Screen::main().bounds().size;
    // xdotool, on the window found by its title, at a point given in the screen's points.
    const auto xdotool = [&](Point point, const std::string& then) {
        const std::string command = "xdotool search --sync --name '^" + title + "$' mousemove --window %1 " +
                                    std::to_string(std::lround(point.x * width / screen.width)) + " " +
                                    std::to_string(std::lround(point.y * height / screen.height)) + " " + then +
                                    " >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    const auto framesUntil = [&](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) host.frame();
        return done();
    };

    ASSERT_EQ(xdotool({70, 120}, "click 1"), 0);
    EXPECT_TRUE(framesUntil([&] { return taps == 1; }));
    ASSERT_EQ(xdotool({100, 220}, "click 1"), 0);
    ASSERT_TRUE(framesUntil([&] { return field->isFirstResponder(); }));
    ASSERT_EQ(xdotool({100, 220}, "type --delay 20 ab8"), 0);
    EXPECT_TRUE(framesUntil([&] { return field->text() == "ab8"; })) << field->text();

    // The wheel (buttons 5 and 4 of the X server) scrolls the list under the pointer down and back up.
    auto list = addList();
    ASSERT_EQ(xdotool({160, 400}, "click --repeat 3 5"), 0);
    EXPECT_TRUE(framesUntil([&] { return list->contentOffset().y >= 3 * WindowHost::kWheelStep; }))
        << list->contentOffset().y;
    ASSERT_EQ(xdotool({160, 400}, "click 4"), 0);
    EXPECT_TRUE(framesUntil([&] { return list->contentOffset().y == 2 * WindowHost::kWheelStep; }))
        << list->contentOffset().y;
}

}  // namespace
