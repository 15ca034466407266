// The account screens driven through the whole application against the stand-in server on 127.0.0.1 with the
// virtual clock: settings and logout, the password change, feedback and about. The merchant signs in through the
// login screen (seed account 13800000000 / 123456, "记住账号" ticked), chooses the account tab "我的" and opens each
// screen from it: the header opens settings, the rows "关于我们" and "意见反馈" the about and feedback screens.

#include "tests/support/NetworkSettle.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/ZPWAboutUsViewController.h"
#include "account/ZPWChangePasswordViewController.h"
#include "account/ZPWFeedBackViewController.h"
#include "account/ZPWMyAccountViewController.h"
#include "account/ZPWSettingViewController.h"
#include "account/ZPWStartLoginViewController.h"
#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "app/ZPWRootViewController.h"
#include "app/ZPWTableBarController.h"
#include "common/AppConfig.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/controls/RadioButton.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

using namespace platform::ui;
using platform::testing::Driver;
using server::Failure;

namespace {

// The seed account that the test server accepts together with kSeedPassword; the settings and
// change-password screens show it in their labels, and the login screen fills it back in after a
// sign-out.
constexpr const char* kSeedAccount = "13800000000";
constexpr const char* kSeedPassword = "123456";
// The tip every screen here shows when an answer has no usable message: a 500, a null, array, text
// or empty body, a blank message, or no network at all.
constexpr const char* kBusy = "系统繁忙,稍后再试";

::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    // Compares x, y, width and height, each within 0.01. This lets layout values worked out by
    // hand with four decimals, such as 166.3574, match frames that were computed in doubles.
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - e[i]) > 0.01)
            return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                                 << ") != (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3]
                                                 << ")";
    return ::testing::AssertionSuccess();
}

class AccountScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start(0));
        // Lets the driver read the tip currently on screen through ScriptRunner, so tipText() can
        // check messages such as "退出成功!".
        driver.setTipTextProvider(&ScriptRunner::currentTipText);
    }
    void TearDown() override {
        // Waits up to 5 for requests still in flight before the server stops. Without this, a
        // request a test started late could fail against a server that is already gone.
        driver.waitForNetwork(5);
        server.stop();
        // Clears the base URLs so the addresses of this test's server do not carry over into the
        // next test's launch.
        AppConfig::setBusinessBaseUrl("");
        AppConfig::setImageBaseUrl("");
    }

    // Launches past the guide, signs in through the login screen and puts the stand-in account tab in place.
    void launchSignedIn(Size screenSize = {320, 568}) {
        // The second closure runs before the app starts. It sizes the screen, points both base
        // URLs at this test's server, and stores the bundle's current version under the guide
        // pager's key, which lets the launch go past the guide.
        ASSERT_TRUE(driver.launch([] { return std::make_shared<AppDelegate>(); },
                                  [&] {
                                      Screen::main().setBoundsSize(screenSize);
                                      AppConfig::setBusinessBaseUrl(server.baseUrl());
                                      AppConfig::setImageBaseUrl(server.imageBaseUrl());
                                      auto& defaults = platform::UserDefaults::standard();
                                      defaults.setObject(GuidePagerViewController::kVersionKey,
                                                         platform::Value(platform::Bundle::main().shortVersionString()));
                                      defaults.synchronize();
                                  }));
        settle();
        ASSERT_NO_FATAL_FAILURE(signIn(kSeedPassword));
        // A successful sign-in replaces the window's root with the tab bar controller, and the
        // account tab is reached from there.
        ASSERT_TRUE(std::dynamic_pointer_cast<ZPWTableBarController>(driver.keyWindow()->rootViewController()));

        ASSERT_TRUE(driver.tapText("我的"));
        settle();
        // Both the tab and its navigation controller are kept, because later tests expect the
        // feedback screen to pop back to exactly this tab.
        tab = std::dynamic_pointer_cast<ZPWMyAccountViewController>(driver.topViewController());
        ASSERT_TRUE(tab) << driver.topScreenClass();
        tabNavigation = tab->navigationController();
        ASSERT_TRUE(tabNavigation);
    }
    // On the login screen: types the seed account and `password`, taps "登录" and waits for the tab bar.
    void signIn(const std::string& password) {
        auto login = loginScreen();
        ASSERT_TRUE(login) << driver.topScreenClass();
        // Each field is tapped, cleared and then typed into, so a password left over from an
        // earlier sign-in is replaced rather than added to.
        for (const auto& [field, text] : {std::pair{login->amountField(), std::string(kSeedAccount)},
                                          std::pair{login->psdField(), password}}) {
            driver.tap(field);
            driver.clearText();
            driver.type(text);
        }
        ASSERT_TRUE(driver.tapText("登录"));
        settle();
        // Moves the virtual clock by 1.2 so that whatever the sign-in scheduled runs, then settles
        // again so the tab bar is laid out before the caller checks it.
        driver.advance(1.2);
        settle();
    }

    // Lets answers arrive and what they trigger run, without moving the clock, and lays the window out.
    void settle() {
        testsupport::settleNetwork(driver);
        if (auto window = driver.keyWindow()) window->layoutIfNeeded();
    }
    // A tap through the window's dispatcher only: unlike the driver's tap it lets no answer in, so what the tap
    // itself shows (the overlay) can be seen before the answer is handled.
    void tapNow(const std::shared_ptr<View>& view) {
        auto window = driver.keyWindow();
        ASSERT_TRUE(window);
        window->layoutIfNeeded();
        // Converting to the window (a nullptr target) gives window points. The assertion checks
        // that the dispatcher hit this very view, not a sibling or an overlay lying over it.
        const Rect frame = view->convertRectTo(view->bounds(), nullptr);
        ASSERT_EQ(TouchDispatcher(window).tap({frame.midX(), frame.midY()}), view);
    }

    // Taps `view` on the account tab and returns the screen it pushed.
    template <class Screen>
    std::shared_ptr<Screen> openFromTab(const std::shared_ptr<View>& view) {
        // The 0.5 advance lets the push finish, so topViewController() is the new screen when the
        // cast below runs.
        EXPECT_TRUE(driver.tap(view));
        driver.advance(0.5);
        settle();
        auto screen = std::dynamic_pointer_cast<Screen>(driver.topViewController());
        EXPECT_TRUE(screen) << driver.topScreenClass();
        // Every screen opened from the account tab is expected to hide the tab bar while it is
        // pushed.
        EXPECT_TRUE(screen && screen->hidesBottomBarWhenPushed());
        return screen;
    }
    std::shared_ptr<ZPWSettingViewController> openSettings() {
        // The tab's header text carries the account number, and a tap on it opens settings.
        return openFromTab<ZPWSettingViewController>(driver.findByText("账号: 13800000000"));
    }
    std::shared_ptr<ZPWAboutUsViewController> openAbout() {
        return openFromTab<ZPWAboutUsViewController>(driver.findByText("关于我们"));
    }
    std::shared_ptr<ZPWChangePasswordViewController> openChangePassword() {
        auto settings = openSettings();
        // The change-password screen is only reachable through the settings row, so the settings
        // screen lies under it on the stack and the back button returns to it.
        driver.tapId("setting.modifyPassword");
        driver.advance(0.5);
        settle();
        return std::dynamic_pointer_cast<ZPWChangePasswordViewController>(driver.topViewController());
    }
    // The feedback screen with the tab's callback, which is recorded on its way.
    std::shared_ptr<ZPWFeedBackViewController> openFeedBack() {
        auto screen = openFromTab<ZPWFeedBackViewController>(driver.findByText("意见反馈"));
        if (!screen) return nullptr;
        // The tab's own callback is read before it is replaced. The wrapper records each result
        // and then forwards it, so the tab still reacts while tests count the calls.
        auto tabCallback = screen->successfulBlock();
        EXPECT_TRUE(tabCallback);
        screen->setSuccessfulBlock([this, tabCallback](const std::string& result) {
            callbackResults.push_back(result);
            if (tabCallback) tabCallback(result);
        });
        return screen;
    }

    std::shared_ptr<ZPWStartLoginViewController> loginScreen() const {
        return std::dynamic_pointer_cast<ZPWStartLoginViewController>(driver.topViewController());
    }
    std::shared_ptr<Button> buttonTitled(const std::string& title) const {
        // Returns the first Button among the views showing this title, skipping labels with the
        // same text.
        for (const auto& view : driver.findAllByText(title))
            if (auto button = std::dynamic_pointer_cast<Button>(view)) return button;
        return nullptr;
    }
    bool overlayShown(const std::shared_ptr<ViewController>& screen) const {
        // The loading overlay counts as shown while a ProgressHUD is attached to the screen's root
        // view.
        return ProgressHUD::HUDForView(screen->view()) != nullptr;
    }
    static bool signedIn() { return ZPWUserInfoManagerShared::sharedInstance().checkUserIsLogin(); }
    // Filters the server's recorded requests by path, for example "user/logout", keeping them in
    // the order they were received.
    std::vector<server::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<server::RecordedRequest> out;
        for (const auto& request : server.requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    // The frame of `view` in window points.
    static Rect frameOf(const std::shared_ptr<View>& view) { return Driver::windowFrame(*view); }

    // After a sign-out: the window's root is a new navigation controller with a hidden bar whose root screen has
    // pushed the login screen, which shows the remembered account.
    void expectLoginScreenWithRememberedAccount() {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(driver.keyWindow()->rootViewController());
        ASSERT_TRUE(navigation);
        EXPECT_TRUE(navigation->isNavigationBarHidden());
        // Exactly two controllers are expected: the new root screen and the login screen it pushed
        // on top.
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        EXPECT_TRUE(navigation->viewControllers()[0]->isKindOf<ZPWRootViewController>());
        auto login = loginScreen();
        ASSERT_TRUE(login) << driver.topScreenClass();
        EXPECT_EQ(login->amountField()->text(), kSeedAccount);
        EXPECT_TRUE(requestsTo("base/appversion").empty());  // the new root screen has no view model
    }

    server::StandInServer server;
    Driver driver;
    std::shared_ptr<ZPWMyAccountViewController> tab;
    std::shared_ptr<NavigationController> tabNavigation;
    std::vector<std::string> callbackResults;
};

// --- Settings and logout --------------------------------------------------------------------------------------

TEST_F(AccountScreensTest, SettingsShowsThePhoneTheRowAndTheLogoutButtonOnEveryScreenHeight) {
    // The logout button: the layout table's 25 under the row and 32 high at 568 points; 25 x 667 / 568 and
    // 32 x 667 / 568 worked out by hand for the taller screen.
    const struct {
        Size size;
        double logoutTop, logoutHeight;
    } screens[] = {{{320, 568}, 162, 32}, {{375, 667}, 166.3574, 37.5775}};
    // Each screen size launches the app afresh, because the screen bounds are set only in the
    // launch closure.
    for (const auto& [size, logoutTop, logoutHeight] : screens) {
        SCOPED_TRACE(size.height);
        ASSERT_NO_FATAL_FAILURE(launchSignedIn(size));
        auto settings = openSettings();
        EXPECT_EQ(settings->navigationBarView()->titleLabel()->text(), "我的");
        const double W = size.width, H = size.height;
        auto account = driver.findByText("我的账号: 13800000000");
        ASSERT_TRUE(account);
        EXPECT_TRUE(near(frameOf(account), Rect(10, 75, W - 20, 12)));
        auto rowTitle = driver.findByText("修改密码");
        ASSERT_TRUE(rowTitle);
        EXPECT_TRUE(near(frameOf(rowTitle), Rect(10, 97, W - 90, 40)));
        EXPECT_TRUE(near(frameOf(rowTitle->superview()), Rect(0, 97, W, 40)));
        // The "修改" label sits 54.5 from the right edge. At width 320 it spans x 265.5 to 295.5.
        EXPECT_TRUE(near(frameOf(driver.findByText("修改")), Rect(W - 54.5, 97, 30, 40)));
        auto logout = buttonTitled("退出登录");
        ASSERT_TRUE(logout);
        EXPECT_TRUE(near(frameOf(logout), Rect(35, logoutTop, W - 70, logoutHeight)));
        EXPECT_FALSE(driver.snapshot("settings_" + std::to_string(int(W)) + "x" + std::to_string(int(H))).empty());
    }
}

TEST_F(AccountScreensTest, ATapAnywhereOnThePasswordRowOpensTheChangePasswordScreenAndBackReturns) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto settings = openSettings();
    const Rect row = frameOf(driver.findByText("修改密码")->superview());
    // Three points on the row: its centre, 12 from the right edge, and maxX − 40 = 280 at width
    // 320, which falls inside the "修改" label. All three must open the screen.
    for (const Point point : {Point{row.midX(), row.midY()}, Point{row.maxX() - 12, row.midY()},
                              Point{row.maxX() - 40, row.midY()}}) {
        driver.tap(point);
        driver.advance(0.5);
        settle();
        ASSERT_TRUE(std::dynamic_pointer_cast<ZPWChangePasswordViewController>(driver.topViewController()));
        // "navgationBarLeftButton" is the back button's identifier, spelled as the app spells it.
        driver.tap(driver.findById("navgationBarLeftButton"));
        driver.advance(0.5);
        settle();
        EXPECT_EQ(driver.topViewController(), settings);
    }
}

TEST_F(AccountScreensTest, LogoutSignsOutShowsTheTipAndBringsTheLoginScreenTwoSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto settings = openSettings();
    // Clearing the recorded requests leaves only the logout request to count below.
    server.clearRequests();
    // tapNow lets no answer arrive, so the overlay shown on tapping can be checked before the
    // answer removes it.
    tapNow(buttonTitled("退出登录"));
    EXPECT_TRUE(overlayShown(settings));
    settle();

    EXPECT_FALSE(overlayShown(settings));
    EXPECT_FALSE(signedIn());
    // Signing out keeps the remembered account, which is why the login screen later shows it in
    // its account field.
    EXPECT_EQ(ZPWUserInfoManagerShared::sharedInstance().readAmount(), kSeedAccount);
    EXPECT_EQ(driver.tipText(), "退出成功!");
    const auto logouts = requestsTo("user/logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_FALSE(logouts[0].param("token").value_or("").empty());
    EXPECT_FALSE(driver.snapshot("settings_logout_tip").empty());

    // 1.9 seconds after the tip the screen has not yet changed. A further 0.2 crosses the 2
    // seconds at which the login screen replaces the root.
    driver.advance(1.9);
    settle();
    EXPECT_EQ(driver.topViewController(), settings);
    driver.advance(0.2);
    settle();
    expectLoginScreenWithRememberedAccount();
    EXPECT_FALSE(driver.snapshot("settings_logout_login").empty());
}

TEST_F(AccountScreensTest, ARefusedLogoutSignsOutAllTheSameWithTheServersMessage) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto settings = openSettings();
    server.clearRequests();
    // A refusal that carries a code and a message still signs the merchant out; the tip shows the
    // server's text instead of the success text.
    server.setFailure("user/logout", Failure::withCode(100001, "退出失败,请稍后"));
    driver.tap(buttonTitled("退出登录"));
    settle();
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(driver.tipText(), "退出失败,请稍后");
    driver.advance(2.1);
    settle();
    expectLoginScreenWithRememberedAccount();
}

TEST_F(AccountScreensTest, LogoutWithoutAUsableAnswerShowsBusyAndKeepsTheMerchantSignedIn) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto settings = openSettings();
    // Each of these answers lacks a usable body. The merchant stays signed in, and even 3 seconds
    // later nothing navigates away from settings.
    for (const auto& [name, failure] : {std::pair{"500", Failure::serverError()}, std::pair{"null", Failure::nullBody()},
                                        std::pair{"array", Failure::arrayBody()}, std::pair{"text", Failure::textBody()},
                                        std::pair{"empty", Failure::emptyBody()}}) {
        SCOPED_TRACE(name);
        server.setFailure("user/logout", failure);
        tapNow(buttonTitled("退出登录"));
        EXPECT_TRUE(overlayShown(settings));
        settle();
        EXPECT_FALSE(overlayShown(settings));
        EXPECT_EQ(driver.tipText(), kBusy);
        EXPECT_TRUE(signedIn());
        driver.advance(3);
        settle();
        EXPECT_EQ(driver.topViewController(), settings);
    }
}

TEST_F(AccountScreensTest, LogoutWithoutNetworkShowsBusyAndKeepsTheMerchantSignedIn) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto settings = openSettings();
    // With the server stopped the request fails. The overlay is gone after settling, and the same
    // busy tip appears as for a bad body.
    server.stop();
    driver.tap(buttonTitled("退出登录"));
    settle();
    EXPECT_FALSE(overlayShown(settings));
    EXPECT_EQ(driver.tipText(), kBusy);
    EXPECT_TRUE(signedIn());
    driver.advance(3);
    settle();
    EXPECT_EQ(driver.topViewController(), settings);
    EXPECT_EQ(driver.findByText("我的账号: 13800000000") != nullptr, true);
}

// --- Change password ------------------------------------------------------------------------------------------

// Types the three entries as a person would (replacing what the fields hold).
void fillPasswords(Driver& driver, const ZPWChangePasswordViewController& screen, const std::string& oldPassword,
                   const std::string& newPassword, const std::string& repeated) {
    // Fills the old, new and repeated password fields in that order.
    for (const auto& [field, text] : {std::pair{screen.yPswField(), oldPassword},
                                      std::pair{screen.nPswField(), newPassword},
                                      std::pair{screen.sPswField(), repeated}}) {
        driver.tap(field);
        driver.clearText();
        // Typing is skipped for empty text; clearing the field already leaves it empty.
        if (!text.empty()) driver.type(text);
    }
}

TEST_F(AccountScreensTest, ChangePasswordShowsTheHeaderThePanelAndTheButton) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openChangePassword();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationBarView()->titleLabel()->text(), "修改密码");
    // The header starts at 64, just under the navigation bar, and the entry panel follows it at
    // 164.
    EXPECT_TRUE(near(frameOf(screen->headerView()), Rect(0, 64, 320, 100)));
    EXPECT_TRUE(near(frameOf(driver.findByText("账号: 13800000000")), Rect(0, 129, 320, 20)));
    EXPECT_TRUE(near(frameOf(screen->backView()), Rect(0, 164, 320, 120)));
    EXPECT_TRUE(near(frameOf(driver.findByText("  原密码:")), Rect(10, 164, 90, 40)));
    EXPECT_TRUE(near(frameOf(screen->nPswField()), Rect(110, 204, 200, 40)));
    EXPECT_TRUE(near(frameOf(driver.findByText("  确认密码:")), Rect(10, 244, 90, 40)));
    EXPECT_TRUE(screen->sPswField()->isSecureTextEntry());
    EXPECT_TRUE(near(frameOf(driver.findByText("密码长度至少6个字符，最多16个字符")), Rect(30, 294, 300, 12)));
    EXPECT_TRUE(near(frameOf(buttonTitled("确认修改")), Rect(35, 326, 250, 32)));
    EXPECT_FALSE(driver.snapshot("change_password").empty());
}

struct CheckCase {
    const char* name;
    std::string oldPassword, newPassword, repeated;
    const char* message;  // none: the checks pass and the change is sent
};

TEST_F(AccountScreensTest, ThePasswordChecksRunInOrderWithTheirTextsAndLengthsInUtf16Units) {
    // Sixteen ASCII characters, the longest accepted new password; adding "7" makes 17, one too
    // many.
    const std::string sixteen = "abcdefghij123456";
    const std::string emoji = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
    // Order matters. An empty old password is reported first even when the rest is valid, then the
    // new length, then the repeat length, then the mismatch. With the emoji, 15 + 2 = 17 UTF-16
    // units fails although it is 16 characters, while 4 + 2 = 6 units passes.
    const CheckCase cases[] = {
        {"all empty", "", "", "", "原始密码不能为空！"},
        {"old empty, the rest valid", "", "abc123", "abc123", "原始密码不能为空！"},
        {"new of 5", "1", "12345", "12345", "新密码长度至少6个字符，最多16个字符！"},
        {"new of 17", "1", sixteen + "7", sixteen + "7", "新密码长度至少6个字符，最多16个字符！"},
        {"repeat of 3", "1", "123456", "123", "确认密码长度至少6个字符，最多16个字符"},
        {"mismatch", "1", "123456", "1234567", "新密码和确认密码不相同！"},
        {"emoji: 15 + 2 units", "1", "abcdefghij12345" + emoji, "abcdefghij12345" + emoji,
         "新密码长度至少6个字符，最多16个字符！"},
        {"new of 6, old of 1", "1", "123456", "123456", nullptr},
        {"new of 16", "1", sixteen, sixteen, nullptr},
        {"emoji: 4 + 2 units", "1", "abcd" + emoji, "abcd" + emoji, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openChangePassword();
    ASSERT_TRUE(screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        fillPasswords(driver, *screen, c.oldPassword, c.newPassword, c.repeated);
        // Confirms the field holds exactly what was typed before the button is tapped, so a
        // failure points at the checks rather than at the typing.
        ASSERT_EQ(screen->nPswField()->text(), c.newPassword);
        driver.tap(buttonTitled("确认修改"));
        settle();
        if (c.message) {
            EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", c.message, "确定"}));
            EXPECT_TRUE(driver.tapAlertButton("确定"));
            // A failed check sends nothing to the server.
            EXPECT_TRUE(requestsTo("user/alterpassword").empty());
        } else {
            EXPECT_FALSE(driver.topAlert());
            const auto sent = requestsTo("user/alterpassword");
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].param("mobile"), kSeedAccount);
            EXPECT_EQ(sent[0].param("oldpasswd"), c.oldPassword);
            EXPECT_EQ(sent[0].param("password"), c.newPassword);
            EXPECT_FALSE(sent[0].param("token").value_or("").empty());
            // The server refuses the wrong current password; the merchant stays signed in.
            EXPECT_EQ(driver.tipText(), "原密码不正确");
            EXPECT_TRUE(signedIn());
        }
        // 2.5 seconds pass after each case, and the screen must still be on top whether or not the
        // server refused the change.
        driver.advance(2.5);
        settle();
        EXPECT_EQ(driver.topViewController(), screen);
    }
}

TEST_F(AccountScreensTest, AnAcceptedChangeSignsOutAndTheNewPasswordSignsInAfterwards) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openChangePassword();
    ASSERT_TRUE(screen);
    fillPasswords(driver, *screen, kSeedPassword, "new_pass1", "new_pass1");
    server.clearRequests();
    // tapNow shows the overlay before the answer, as in the logout test.
    tapNow(buttonTitled("确认修改"));
    EXPECT_TRUE(overlayShown(screen));
    settle();
    EXPECT_FALSE(overlayShown(screen));
    EXPECT_EQ(driver.tipText(), "修改成功!");
    EXPECT_FALSE(signedIn());
    EXPECT_FALSE(driver.snapshot("change_password_done").empty());

    // The same 2-second delay applies as after logout: unchanged at 1.9, the login screen at 2.1.
    driver.advance(1.9);
    settle();
    EXPECT_EQ(driver.topViewController(), screen);
    driver.advance(0.2);
    settle();
    expectLoginScreenWithRememberedAccount();

    // The old password no longer signs in; the new one does.
    ASSERT_NO_FATAL_FAILURE(signIn(kSeedPassword));
    EXPECT_FALSE(signedIn());
    // The server now refuses the old password, and the merchant stays on the login screen.
    EXPECT_EQ(driver.tipText(), "帐号或密码错误");
    // Moves the clock past the refusal tip before signing in again with the new password.
    driver.advance(2.5);
    ASSERT_NO_FATAL_FAILURE(signIn("new_pass1"));
    EXPECT_TRUE(signedIn());
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWTableBarController>(driver.keyWindow()->rootViewController()));
}

TEST_F(AccountScreensTest, ARefusedChangeKeepsTheSessionTheScreenAndTheFields) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openChangePassword();
    ASSERT_TRUE(screen);
    // "wrong1" is not the account's password, so the server refuses the change, and all three
    // fields must keep what was typed.
    fillPasswords(driver, *screen, "wrong1", "abc123", "abc123");
    driver.tap(buttonTitled("确认修改"));
    settle();
    EXPECT_EQ(driver.tipText(), "原密码不正确");
    EXPECT_FALSE(driver.snapshot("change_password_refused").empty());
    driver.advance(3);
    settle();
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(driver.topViewController(), screen);
    EXPECT_EQ(screen->yPswField()->text(), "wrong1");
    EXPECT_EQ(screen->nPswField()->text(), "abc123");
    EXPECT_EQ(screen->sPswField()->text(), "abc123");
    // The session still works: the logout on the settings screen is accepted with the same token.
    driver.tap(driver.findById("navgationBarLeftButton"));
    driver.advance(0.5);
    settle();
    driver.tap(buttonTitled("退出登录"));
    settle();
    EXPECT_EQ(driver.tipText(), "退出成功!");
}

TEST_F(AccountScreensTest, AChangeWithoutAUsableAnswerShowsBusyAndKeepsTheSession) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openChangePassword();
    ASSERT_TRUE(screen);
    fillPasswords(driver, *screen, kSeedPassword, "abc123", "abc123");
    for (const auto& [name, failure] : {std::pair{"500", Failure::serverError()},
                                        std::pair{"array", Failure::arrayBody()},
                                        std::pair{"null", Failure::nullBody()},
                                        std::pair{"blank message", Failure::withCode(100004, " ")}}) {
        SCOPED_TRACE(name);
        server.setFailure("user/alterpassword", failure);
        tapNow(buttonTitled("确认修改"));
        EXPECT_TRUE(overlayShown(screen));
        settle();
        EXPECT_FALSE(overlayShown(screen));
        EXPECT_EQ(driver.tipText(), kBusy);
        driver.advance(3);
        settle();
        EXPECT_TRUE(signedIn());
        EXPECT_EQ(driver.topViewController(), screen);
    }
}

// --- Feedback -------------------------------------------------------------------------------------------------

TEST_F(AccountScreensTest, FeedbackShowsTheFormWithTheFirstRoleChecked) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openFeedBack();
    EXPECT_EQ(screen->navigationBarView()->titleLabel()->text(), "意见反馈");
    EXPECT_EQ(screen->navigationBarView()->rightButton()->currentTitle(), "发送");
    EXPECT_TRUE(near(frameOf(screen->textView()), Rect(10, 75, 300, 100)));
    EXPECT_TRUE(near(frameOf(screen->tipLabel()), Rect(20, 80, 280, 48)));
    EXPECT_TRUE(near(frameOf(driver.findByText("联系方式")), Rect(10, 185, 48, 12)));
    EXPECT_TRUE(near(frameOf(screen->phoneField()), Rect(10, 207, 300, 35)));
    // Four radio buttons share "group1" and carry tags 1 to 4. Only the first is checked. Each is
    // 75 wide, starting at x = 10 + 75 × i, so the last starts at 235.
    const auto roles = driver.findAll<RadioButton>();
    ASSERT_EQ(roles.size(), 4u);
    const char* titles[] = {"老板", "前台", "财务", "其他"};
    for (std::size_t i = 0; i < roles.size(); ++i) {
        EXPECT_EQ(roles[i]->currentTitle(), titles[i]);
        EXPECT_EQ(roles[i]->tag(), std::int64_t(i + 1));
        EXPECT_EQ(roles[i]->checked(), i == 0);
        EXPECT_EQ(roles[i]->groupId(), "group1");
        EXPECT_TRUE(near(frameOf(roles[i]), Rect(10 + 75.0 * i, 252, 75, 30)));
    }
    // The chosen type starts at 1, the tag of the first role.
    EXPECT_EQ(screen->chooseType(), 1);
    EXPECT_FALSE(driver.snapshot("feedback").empty());
}

TEST_F(AccountScreensTest, FeedbackAsksForTheTextThenTheContactAndSendsNothingMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openFeedBack();
    server.clearRequests();
    // The send button checks the feedback text first and the contact second, showing one alert at
    // a time.
    driver.tap(screen->navigationBarView()->rightButton());
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "请输入反馈意见！", "确定"}));
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    driver.typeInto(screen->textView(), "希望增加导出功能");
    driver.tap(screen->navigationBarView()->rightButton());
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "请输入联系方式！", "确定"}));
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    settle();
    // Neither failed check sent a request.
    EXPECT_TRUE(requestsTo("legal/feedback/add").empty());
}

TEST_F(AccountScreensTest, TheChosenRoleIsSentAndASuccessPopsAndCallsTheCallbackOnce) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    struct Case {
        const char* tap;  // the role tapped before sending, none for the default
        const char* type;
    };
    // The default role sends type "1". Tapping "财务", the third role, sends "3", its tag.
    for (const Case c : {Case{nullptr, "1"}, Case{"财务", "3"}}) {
        SCOPED_TRACE(c.type);
        callbackResults.clear();
        server.clearRequests();
        auto screen = openFeedBack();
        if (c.tap) {
            ASSERT_TRUE(driver.tapText(c.tap));
            ASSERT_TRUE(driver.tapText(c.tap));  // the checked one: nothing changes
        }
        driver.typeInto(screen->textView(), "很好用");
        driver.typeInto(screen->phoneField(), "010-88886666");
        tapNow(screen->navigationBarView()->rightButton());
        EXPECT_TRUE(overlayShown(screen));
        settle();
        const auto sent = requestsTo("legal/feedback/add");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].param("type"), c.type);
        EXPECT_EQ(sent[0].param("content"), "很好用");
        EXPECT_EQ(sent[0].param("tel"), "010-88886666");
        EXPECT_FALSE(sent[0].param("token").value_or("").empty());
        // The wrapper installed by openFeedBack saw exactly one call, with "0", and the screen
        // then drops its callback, so a second call is not possible.
        EXPECT_EQ(callbackResults, (std::vector<std::string>{"0"}));
        EXPECT_TRUE(screen->successfulBlock() == nullptr);
        driver.advance(0.5);
        settle();
        // After 0.5 seconds the screen has popped back to the tab that was stored at launch.
        EXPECT_EQ(driver.topViewController(), tab);
        EXPECT_EQ(driver.tipText(), "发送成功");
        EXPECT_FALSE(driver.snapshot(std::string("feedback_sent_") + c.type).empty());
        // Lets the success tip expire before the next case opens the screen again.
        driver.advance(2.5);
    }
}

TEST_F(AccountScreensTest, ARefusedFeedbackShowsTheMessageAndKeepsTheForm) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openFeedBack();
    // A refusal with a code shows the server's message, keeps the form and its text, and never
    // calls the callback.
    server.setFailure("legal/feedback/add", Failure::withCode(100003, "内容含有不当词语"));
    driver.typeInto(screen->textView(), "不当内容");
    driver.typeInto(screen->phoneField(), "13800000000");
    driver.tap(screen->navigationBarView()->rightButton());
    settle();
    EXPECT_EQ(driver.tipText(), "内容含有不当词语");
    driver.advance(2.5);
    settle();
    EXPECT_EQ(driver.topViewController(), screen);
    EXPECT_EQ(screen->textView()->text(), "不当内容");
    EXPECT_TRUE(callbackResults.empty());

    // Answers without a usable body show the busy tip and leave the screen on top.
    for (const auto& [name, failure] : {std::pair{"500", Failure::serverError()}, std::pair{"text", Failure::textBody()}}) {
        SCOPED_TRACE(name);
        server.setFailure("legal/feedback/add", failure);
        driver.tap(screen->navigationBarView()->rightButton());
        settle();
        EXPECT_FALSE(overlayShown(screen));
        EXPECT_EQ(driver.tipText(), kBusy);
        driver.advance(2.5);
        EXPECT_EQ(driver.topViewController(), screen);
    }
    EXPECT_TRUE(callbackResults.empty());
}

TEST_F(AccountScreensTest, ThePlaceholderLetsTouchesThroughAndFollowsTheText) {
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    auto screen = openFeedBack();
    EXPECT_TRUE(Driver::isVisible(*screen->tipLabel()));
    // A tap on the placeholder reaches the text view beneath it.
    EXPECT_EQ(driver.tap(screen->tipLabel()), screen->textView());
    EXPECT_TRUE(screen->textView()->isFirstResponder());
    driver.type("好");
    EXPECT_FALSE(Driver::isVisible(*screen->tipLabel()));
    // Deleting the only character leaves the text empty, so the placeholder shows again.
    driver.deleteBackward();
    EXPECT_TRUE(Driver::isVisible(*screen->tipLabel()));
}

// --- About ----------------------------------------------------------------------------------------------------

TEST_F(AccountScreensTest, AboutShowsTheLogoTheVersionAndTheNoticeTwentyFiveAboveTheBottom) {
    for (const Size size : {Size{320, 568}, Size{375, 667}}) {
        SCOPED_TRACE(size.height);
        ASSERT_NO_FATAL_FAILURE(launchSignedIn(size));
        auto about = openAbout();
        ASSERT_TRUE(about);
        EXPECT_EQ(about->navigationBarView()->titleLabel()->text(), "关于我们");
        const double W = size.width, H = size.height;
        const auto version = driver.findByText("V" + platform::Bundle::main().shortVersionString());
        ASSERT_TRUE(version);
        // The version label is 60 wide and centred: at width 320 its x is (320 − 60) / 2 = 130.
        EXPECT_TRUE(near(frameOf(version), Rect((W - 60) / 2, 295, 60, 30)));
        // The logo is taken as the about screen's second subview and must hold an image.
        auto logo = std::dynamic_pointer_cast<ImageView>(about->view()->subviews().at(1));
        ASSERT_TRUE(logo && logo->image());
        EXPECT_TRUE(near(frameOf(logo), Rect((W - 100) / 2, 145, 100, 110)));
        const auto notice = driver.findByText(ZPWAboutUsViewController::kRightsNotice);
        ASSERT_TRUE(notice);
        // The notice is 30 high with its bottom 25 above the screen's bottom. At height 568 its y
        // is 568 − 25 − 30 = 513.
        EXPECT_TRUE(near(frameOf(notice), Rect(0, H - 25 - 30, W, 30)));
        EXPECT_FALSE(driver.snapshot("about_" + std::to_string(int(W)) + "x" + std::to_string(int(H))).empty());
    }
}

}  // namespace
