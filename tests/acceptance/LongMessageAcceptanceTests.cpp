// A server text of a megabyte, as a refusal's tip and as the update offer's log: it shows at once on the app's
// clock, wrapped and cut to what fits the screen, and the app goes on. How long that takes in real time is
// measured by LongMessageBench (laying out the whole text used to take minutes).

#include "AppFixture.h"

#include "common/ZPWLoading.h"
#include "common/ZPWToolLoadingView.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/graphics/Screen.h"

using acceptance::AppTest;
using namespace platform::ui;

namespace {

// Chinese sentences with Latin words and line breaks, `bytes` long.
std::string megabyteMessage(std::size_t bytes = std::size_t{1} << 20) {
    const std::string sentence = "尊敬的商户您好，本次活动报名人数已满，请稍后再试。Please try again later. ";
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) text += i % 7 == 6 ? sentence + "\n" : sentence;
    return text;
}

class LongMessageTest : public AppTest {
protected:
    // Whether the view's frame in window coordinates lies on the screen.
    static bool onScreen(const View& view) {
        const Rect frame = view.convertRectTo(view.bounds(), nullptr);
        const Rect screen = Screen::main().bounds();
        return frame.minY() >= screen.minY() - 0.5 && frame.maxY() <= screen.maxY() + 0.5 &&
               frame.minX() >= screen.minX() - 0.5 && frame.maxX() <= screen.maxX() + 0.5;
    }
};

}  // namespace

TEST_F(LongMessageTest, AMegabyteRefusalShowsAsATipAtOnceCutToTheScreen) {
    const std::string message = megabyteMessage();
    server().setFailure("user/login", server::Failure::withCode(100001, message));
    launchPastGuide();
    settle();
    const auto login = fillLogin("13800000000", "123456");
    ASSERT_TRUE(login);
    settle();

    driver.tap(login);
    settle();
    driver.advance(0.4);
    snapshot("long-message-tip");

    auto tip = ZPWLoading::sharedManager().getZPWToolLoadingView();
    ASSERT_TRUE(tip && tip->superview());
    EXPECT_EQ(tip->titleLabel()->text(), message);
    EXPECT_TRUE(onScreen(*tip->cirBgView()));
    EXPECT_GT(tip->titleLabel()->displayedLineCount(), 10);
    driver.advance(3);
    EXPECT_FALSE(tip->superview());
    EXPECT_FALSE(loggedIn());
}

TEST_F(LongMessageTest, AMegabyteUpdateLogShowsAsAnAlertAtOnceCutToTheScreen) {
    const std::string log = megabyteMessage();
    server().setVersionAnswer("yes", log, "{base}details/update.html");
    launchPastGuide();
    // The megabyte answer may take a while to arrive on a busy machine; the alert follows it without the clock
    // moving.
    ASSERT_TRUE(driver.waitForNetwork([] { return AlertView::topAlert() != nullptr; }));
    settle();
    driver.advance(0.1);
    layout();
    snapshot("long-message-alert");

    auto alert = AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), log);
    for (const auto& view : alert->subviews()) EXPECT_TRUE(onScreen(*view));
    EXPECT_TRUE(driver.isShowing("现在更新"));
    ASSERT_TRUE(driver.tapAlertButton("稍后再说"));
    EXPECT_EQ(AlertView::topAlert(), nullptr);
}
