// Signing in as a person at a desktop does, in the SDL window on a display with the system's own keyboard and
// pointer (xdotool): Tab into the account field, type, Tab to the password, type, Enter ends editing, a click on
// "登录"; and Enter answering the input alert. The application runs against the stand-in server on the virtual
// clock.

#include "AppFixture.h"

#include "app/ZPWTableBarController.h"
#include "platform/render/WindowHost.h"
#include "tests/support/SystemInput.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/textinput/TextField.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace acceptance {
namespace {

using namespace platform::ui;
using platform::render::WindowHost;

class WindowHostLoginTest : public AppTest {
protected:
    void SetUp() override {
        if (const auto reason = testsupport::systemInputUnavailable()) GTEST_SKIP() << *reason;
        AppTest::SetUp();
        launchPastGuide();
        settle();
        host.emplace();
        ASSERT_TRUE(host->open(title));
        ASSERT_TRUE(host->frame());
        ASSERT_TRUE(window.find());
    }
    void TearDown() override {
        host.reset();
        AppTest::TearDown();
    }

    int xdotool(Point point, const std::string& then) const { return window.xdotool(point, then); }
    bool framesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) {
            host->frame();
            driver.runPending();
        }
        return done();
    }
    std::shared_ptr<TextField> field(const std::string& placeholder) {
        for (const auto& view : driver.findAllByText(placeholder))
            if (auto f = std::dynamic_pointer_cast<TextField>(view)) return f;
        return nullptr;
    }
    Point centerOf(const std::shared_ptr<View>& view) {
        return view->convertPointTo({view->bounds().midX(), view->bounds().midY()}, nullptr);
    }
    std::shared_ptr<View> loginButton() {
        for (const auto& view : driver.findAllByText("登录"))
            if (view->isKindOfClass("Button")) return view;
        return nullptr;
    }

    const std::string title = "window login test";
    std::optional<WindowHost> host;
    testsupport::SystemWindow window{title};
};

TEST_F(WindowHostLoginTest, SignsInWithTabTypingEnterAndTheLoginButton) {
    const auto account = field("账号");
    const auto password = field("密码");
    const auto button = loginButton();
    ASSERT_TRUE(account && password && button);
    const Point away{5, 5};

    // The empty form: the alert, answered with Enter.
    ASSERT_EQ(xdotool(centerOf(button), "click 1"), 0);
    ASSERT_TRUE(framesUntil([] { return AlertView::topAlert() != nullptr; }));
    EXPECT_EQ(AlertView::topAlert()->message(), "账号不能为空！");
    ASSERT_EQ(xdotool(away, "key Return"), 0);
    ASSERT_TRUE(framesUntil([] { return AlertView::topAlert() == nullptr; }));

    ASSERT_EQ(xdotool(away, "key Tab"), 0);
    ASSERT_TRUE(framesUntil([&] { return account->isFirstResponder(); }));
    ASSERT_EQ(xdotool(away, "type --delay 20 13800000000"), 0);
    ASSERT_EQ(xdotool(away, "key Tab"), 0);
    ASSERT_TRUE(framesUntil([&] { return password->isFirstResponder(); }));
    ASSERT_EQ(xdotool(away, "type --delay 20 123456"), 0);
    ASSERT_TRUE(framesUntil([&] { return password->text() == "123456"; }));
    // What the person sees: the password's bullets with the caret after them.
    const std::string picture = platform::testing::Driver::snapshotDirectory() + "/window-login-caret.png";
    EXPECT_TRUE(host->renderFrame().writePNG(picture));
    // The login screen sets no return action: Enter keeps the focus and the text, and typing goes on there.
    ASSERT_EQ(xdotool(away, "key --delay 30 Return 7"), 0);
    ASSERT_TRUE(framesUntil([&] { return password->text() == "1234567"; })) << password->text();
    EXPECT_TRUE(password->isFirstResponder());
    ASSERT_EQ(xdotool(away, "key BackSpace"), 0);
    ASSERT_TRUE(framesUntil([&] { return password->text() == "123456"; }));
    EXPECT_EQ(account->text(), "13800000000");
    EXPECT_EQ(password->text(), "123456");

    ASSERT_EQ(xdotool(centerOf(button), "click 1"), 0);
    ASSERT_TRUE(framesUntil([&] {
        const auto requests = server().requests();
        return !requests.empty() && requests.back().path == "user/login";
    }));
    settle();
    driver.advance(1.2);
    EXPECT_TRUE(loggedIn());
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWTableBarController>(driver.keyWindow()->rootViewController()));
}

}  // namespace
}  // namespace acceptance
