// The forced logout: an answer with code 200101 to any request brings the alert; "重新登录" clears the login data
// and, half a second later, starts over from a new root screen.

#include "AppFixture.h"

#include "common/Httphelper.h"

using acceptance::AppTest;

namespace {

class ForcedLogoutTest : public AppTest {
protected:
    const std::vector<std::string> kAlert{"提示", "您的帐号已被其他设备登陆,您被迫下线", "重新登录"};
};

}  // namespace

TEST_F(ForcedLogoutTest, TheAlertComesAndReloginShowsTheLoginScreenHalfASecondLater) {
    server().setFailure("base/appversion", server::Failure::forcedLogout());
    launchPastGuide(&AppTest::storeLoginData);
    auto firstRoot = rootNavigation();
    settle();
    EXPECT_EQ(driver.alertTexts(), kAlert);
    EXPECT_EQ(driver.alerts().size(), 1u);
    // Nothing changes until the merchant taps the button.
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(stackClasses().back(), "ZPWTableBarController");
    snapshot("forced-logout-alert");

    server().clearFailures();
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(rootNavigation(), firstRoot);
    driver.advance(0.49);
    EXPECT_EQ(rootNavigation(), firstRoot);
    driver.advance(0.02);
    ASSERT_NE(rootNavigation(), firstRoot);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWStartLoginViewController"}));
    settle();
    EXPECT_EQ(versionChecks(), 2u);  // the new root screen checks the version again
    EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(ForcedLogoutTest, TwoSuchAnswersBringTwoAlertsOneAfterTheOther) {
    server().setFailure("base/appversion", server::Failure::forcedLogout());
    server().setFailure("user/logout", server::Failure::forcedLogout());
    launchPastGuide(&AppTest::storeLoginData);
    // A second request of the signed-in merchant answered the same way.
    bool delivered = false;
    auto subscription = Httphelper::AFPOST(server().baseUrl() + "user/logout",
                                           platform::Value(platform::Value::Dictionary{
                                               {"token", platform::Value("token-of-13800000000")}}))
                            .subscribe([&](const platform::Value& answer) {
                                // The caller still gets the answer, before any alert shows.
                                delivered = answer.find("code") && answer.find("code")->integer() == 200101;
                                EXPECT_TRUE(driver.alerts().size() <= 1u);
                            });
    settle();
    EXPECT_TRUE(delivered);
    ASSERT_EQ(driver.alerts().size(), 2u);
    EXPECT_TRUE(driver.alerts()[0]->isVisible());
    EXPECT_FALSE(driver.alerts()[1]->isVisible());
    server().clearFailures();

    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(driver.alertTexts(), kAlert);  // the second one, now on screen
    driver.advance(0.5);
    auto first = rootNavigation();
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWStartLoginViewController"}));

    storeLoginData();  // signed in again meanwhile: the second tap clears it again
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(driver.topAlert(), nullptr);
    driver.advance(0.5);
    EXPECT_NE(rootNavigation(), first);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWStartLoginViewController"}));
    settle();
    EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(ForcedLogoutTest, NoAlertWhenNobodyIsSignedIn) {
    // The version check of a first launch answered with the forced-logout code: there is no session to end.
    server().setFailure("base/appversion", server::Failure::forcedLogout());
    launchPastGuide();
    settle();
    driver.advance(1);
    EXPECT_EQ(driver.topAlert(), nullptr);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWStartLoginViewController"}));
    EXPECT_EQ(versionChecks(), 1u);
}
