// The welcome page and the service-station authorisation, opened as a caller would (pushed on the root screen's
// navigation with a new view model) in the whole application against the stand-in server, on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "account/ZPWLoginViewController.h"
#include "account/ZPWRegisterViewController.h"
#include "account/ZPWServiceStationViewController.h"
#include "account/ZPWStartLoginViewController.h"
#include "app/ZPWTableBarController.h"
#include "tests/acceptance/AppFixture.h"
#include "platform/ui/controls/ProgressHUD.h"

using namespace platform::ui;
using server::Failure;

namespace {

::testing::AssertionResult frameIs(const std::shared_ptr<View>& view, Rect expected) {
    // A missing view becomes a failed assertion with the text "no view" instead of a null
    // dereference, so a lookup that found nothing still reports cleanly.
    if (!view) return ::testing::AssertionFailure() << "no view";
    // The frame is taken in window coordinates, so the expected rectangles hold however deep the
    // view sits in the hierarchy.
    const Rect actual = platform::testing::Driver::windowFrame(*view);
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
    // x, y, width and height are each allowed 0.01 of drift; on any mismatch both whole rectangles
    // are printed, not just the differing value.
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - e[i]) > 0.01)
            return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                                 << ") != (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3]
                                                 << ")";
    return ::testing::AssertionSuccess();
}

class WelcomeAcceptanceTest : public acceptance::AppTest {
protected:
    // The welcome screen is pushed without animation and settled, so its layout is finished before
    // any frame is read.
    std::shared_ptr<ZPWLoginViewController> openWelcome(std::int64_t style, std::int64_t type) {
        auto screen = std::make_shared<ZPWLoginViewController>();
        screen->setViewModel(ZPWLoginViewModel::initWithStyle(style, type));
        rootNavigation()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Only direct subviews of the screen's view that are image views are counted, in subview
    // order; with fewer images than `index + 1` it returns null, which frameIs reports.
    std::shared_ptr<View> imageNamed(const std::shared_ptr<ZPWLoginViewController>& screen, std::size_t index) {
        std::size_t seen = 0;
        for (const auto& sub : screen->view()->subviews())
            if (sub->isKindOfClass("ImageView") && seen++ == index) return sub;
        return nullptr;
    }
};

TEST_F(WelcomeAcceptanceTest, LaysOutBothButtonsForTypeZeroAndOnlySignInOtherwiseWithTheBarsHidden) {
    launchPastGuide();
    settle();
    auto screen = openWelcome(0, 0);
    // Each expected rectangle is centred on a 320-point-wide window: 102.5 + 115 + 102.5, 53.75 +
    // 212.5 + 53.75 and 35 + 250 + 35 all make 320.
    EXPECT_TRUE(frameIs(imageNamed(screen, 0), {102.5, 110, 115, 130}));
    EXPECT_TRUE(frameIs(imageNamed(screen, 1), {53.75, 270, 212.5, 19.5}));
    EXPECT_TRUE(frameIs(driver.findById("welcome.login"), {35, 350, 250, 40}));
    EXPECT_TRUE(frameIs(driver.findById("welcome.register"), {35, 410, 250, 40}));
    EXPECT_TRUE(screen->navigationBarView()->isHidden());
    EXPECT_FALSE(rootNavigation()->interactivePopGestureRecognizer()->isEnabled());
    snapshot("welcome-type-0");

    // A second welcome screen with type 1 is pushed over the first; the login button keeps its
    // frame, and no view with the register id is found.
    auto other = openWelcome(0, 1);
    EXPECT_TRUE(frameIs(driver.findById("welcome.login"), {35, 350, 250, 40}));
    EXPECT_EQ(driver.findById("welcome.register"), nullptr);
}

TEST_F(WelcomeAcceptanceTest, ClearsTheLoginDataButTheRememberedAccountStillFillsTheLoginScreen) {
    // The login data and a remembered account are stored before launch; merely opening the welcome
    // screen must empty the token, yet keep the account for the login form.
    launchPastGuide([] {
        storeLoginData();
        ZPWUserInfoManagerShared::sharedInstance().loginSaveAmount(std::string("13800000000"));
    });
    settle();
    auto screen = openWelcome(0, 0);
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(ZPWUserInfoManagerShared::sharedInstance().readToken(), "");

    // The type at the moment of the tap is what the pushed screen gets.
    screen->viewModel()->setType(1);
    driver.tapId("welcome.login");
    // Half a second of virtual time lets the push animation finish before the top screen is read.
    driver.advance(0.5);
    settle();
    auto login = std::dynamic_pointer_cast<ZPWStartLoginViewController>(driver.topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->viewModel()->sType(), 1);
    EXPECT_EQ(login->amountField()->text(), "13800000000");
}

TEST_F(WelcomeAcceptanceTest, RegisterPushesTheRegistrationWithTheTypeAndBackActsByStyle) {
    launchPastGuide();
    settle();
    auto screen = openWelcome(0, 0);
    driver.tapId("welcome.register");
    driver.advance(0.5);
    settle();
    auto registration = std::dynamic_pointer_cast<ZPWRegisterViewController>(driver.topViewController());
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->viewModel()->sType(), 0);
    rootNavigation()->popViewController(false);
    settle();

    // The depth is taken after the registration screen is popped, so the welcome screen is on top,
    // and both checks are relative to that depth.
    const std::size_t depth = rootNavigation()->viewControllers().size();
    // With login style 2 the back button leaves the stack as it is; with style 0 it pops exactly
    // one screen.
    screen->viewModel()->setLoginStyle(2);
    screen->leftButtonClick();
    driver.advance(0.5);
    EXPECT_EQ(rootNavigation()->viewControllers().size(), depth);
    screen->viewModel()->setLoginStyle(0);
    screen->leftButtonClick();
    driver.advance(0.5);
    EXPECT_EQ(rootNavigation()->viewControllers().size(), depth - 1);
}

class ServiceStationAcceptanceTest : public acceptance::AppTest {
protected:
    std::shared_ptr<ZPWServiceStationViewController> openStation() {
        auto screen = std::make_shared<ZPWServiceStationViewController>();
        screen->setViewModel(std::make_shared<ZPWServiceStationViewModel>());
        rootNavigation()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // An empty code skips typing, but the field and confirm are still tapped, so the empty-code
    // path runs through the same taps.
    void submit(const std::string& code) {
        driver.tapId("station.code");
        if (!code.empty()) driver.type(code);
        driver.tapId("station.confirm");
        settle();
    }
    // True while a progress overlay is still attached to the screen's view.
    bool overlayShown(const std::shared_ptr<ZPWServiceStationViewController>& screen) const {
        return ProgressHUD::HUDForView(screen->view()) != nullptr;
    }
};

TEST_F(ServiceStationAcceptanceTest, AnAcceptedCodeIsStoredAsSentAndATabBarReplacesTheWindowContent) {
    launchPastGuide([] { storeLoginData(); });
    settle();
    auto screen = openStation();
    EXPECT_TRUE(screen->navigationBarView()->isHidden());
    snapshot("service-station");
    submit("8866");
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("授权成功!"));
    EXPECT_FALSE(overlayShown(screen));
    // What the field holds later is not what the server accepted.
    screen->numberField()->setText("9999");
    // Nothing is stored at 1.9 s, and it is stored by 2.1 s, so the save and the tab-bar switch
    // happen in that interval.
    driver.advance(1.9);
    EXPECT_EQ(ZPWUserInfoManagerShared::sharedInstance().stationPhone(), "");
    driver.advance(0.2);
    settle();
    EXPECT_EQ(ZPWUserInfoManagerShared::sharedInstance().stationPhone(), "8866");
    EXPECT_EQ(ZPWUserInfoManagerShared::sharedInstance().readStatus(), std::optional<platform::Value>(1));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWTableBarController>(driver.keyWindow()->rootViewController()));
    // The last request must be the station call, carrying the typed code and the token that is now
    // stored.
    const auto sent = server().requests().back();
    EXPECT_EQ(sent.path, "user/merchantjoin");
    EXPECT_EQ(sent.param("authCode"), std::optional<std::string>("8866"));
    EXPECT_EQ(sent.param("token"), std::optional<std::string>(ZPWUserInfoManagerShared::sharedInstance().readToken()));
}

TEST_F(ServiceStationAcceptanceTest, EmptyCodeAlertsRefusalAndUnusableAnswersTipAndStoreNothing) {
    launchPastGuide([] { storeLoginData(); });
    settle();
    auto screen = openStation();
    // Earlier requests from launch and login are cleared, so the emptiness check sees only what
    // the empty submission sent.
    server().clearRequests();
    submit("");
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "服务站授权码不能为空！", "确定"}));
    driver.tapAlertButton("确定");
    EXPECT_TRUE(server().requests().empty());

    submit("1234");
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("服务站授权码无效"));
    // Waiting 2.5 s lets each tip clear before the next one is checked.
    driver.advance(2.5);

    struct Case {
        const char* name;
        Failure failure;
    };
    // Each failure kind, even a code with a blank message, must end with the same busy tip and no
    // overlay left; confirm is tapped again with "1234" still in the field.
    const Case cases[] = {{"array", Failure::arrayBody()}, {"server error", Failure::serverError()},
                          {"blank message", Failure::withCode(100001, " ")}};
    for (const auto& c : cases) {
        server().setFailure("user/merchantjoin", c.failure);
        driver.tapId("station.confirm");
        settle();
        EXPECT_FALSE(overlayShown(screen)) << c.name;
        EXPECT_EQ(driver.tipText(), std::optional<std::string>("系统繁忙,稍后再试")) << c.name;
        driver.advance(2.5);
    }
    EXPECT_EQ(ZPWUserInfoManagerShared::sharedInstance().stationPhone(), "");
    EXPECT_EQ(driver.topViewController(), screen);
}

// Cancel with a partly typed code must pop straight back to the root, leaving one screen and
// sending no request.
TEST_F(ServiceStationAcceptanceTest, CancelPopsToTheRootWithoutAnyRequest) {
    launchPastGuide([] { storeLoginData(); });
    settle();
    openStation();
    server().clearRequests();
    driver.tapId("station.code");
    driver.type("12");
    driver.tapId("station.cancel");
    driver.advance(0.5);
    settle();
    EXPECT_EQ(rootNavigation()->viewControllers().size(), 1u);
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace
