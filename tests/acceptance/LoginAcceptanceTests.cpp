// Signing in, driven through the whole application against the stand-in server on 127.0.0.1 with the virtual
// clock: the input alerts, a refused login, a successful one with the delayed tab bar and the remembered account,
// answers that are no JSON object, a transport failure, the keyboard, and the forced-logout answer.
// Seed account: 13800000000 / 123456.

#include "tests/support/NetworkSettle.h"
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/ZPWStartLoginViewController.h"
#include "app/AppDelegate.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "app/ZPWTableBarController.h"
#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

using namespace platform::ui;
using platform::testing::Driver;
using server::Failure;

namespace {

// Credentials the server accepts at login; a successful answer also carries kSeedAccount back as
// the phone number, so the tests compare the stored values against it.
constexpr const char* kSeedAccount = "13800000000";
constexpr const char* kSeedPassword = "123456";

// Each test gets its own server and driver; `store` refers to the shared singleton and is not
// owned by the fixture, so the tests read the app's login state through it.
class LoginAcceptanceTest : public ::testing::Test {
protected:
    // Port 0 lets the server choose a free port; launch reads the resulting URLs from `server`
    // afterwards, so SetUp must run first.
    void SetUp() override { ASSERT_TRUE(server.start(0)); }
    // Both base URLs are reset to empty so that no later code reaches this stopped server through
    // AppConfig.
    void TearDown() override {
        server.stop();
        AppConfig::setBusinessBaseUrl("");
        AppConfig::setImageBaseUrl("");
    }

    // Launches the application past the first-launch guide, with `remembered` as the stored remembered account,
    // and waits until the login screen shows.
    void launch(std::optional<std::string> remembered = std::nullopt) {
        // The setup callback points the business and image URLs at this test's server and stores
        // the bundle's short version under the guide's version key, so launch skips the
        // first-launch guide. It records a remembered account only when `remembered` holds one.
        ASSERT_TRUE(driver.launch([] { return std::make_shared<AppDelegate>(); },
                                  [&] {
                                      AppConfig::setBusinessBaseUrl(server.baseUrl());
                                      AppConfig::setImageBaseUrl(server.imageBaseUrl());
                                      auto& defaults = platform::UserDefaults::standard();
                                      defaults.setObject(GuidePagerViewController::kVersionKey,
                                                         platform::Value(platform::Bundle::main().shortVersionString()));
                                      // Flushes the defaults so the stored guide version is
                                      // written out for the app to read.
                                      defaults.synchronize();
                                      if (remembered)
                                          ZPWUserInfoManagerShared::sharedInstance().loginSaveAmount(remembered);
                                  }));
        // The login screen may appear only after launch-time requests are answered, so settle runs
        // before the check; on failure the top screen's class is printed.
        settle();
        ASSERT_TRUE(loginScreen()) << driver.topScreenClass();
    }
    // Lets the requests in flight end and their answers arrive, without moving the clock, and lays the window out
    // as the next frame would (finding looks at visible views, placed by the layout).
    void settle() {
        testsupport::settleNetwork(driver);
        // keyWindow can be null, for example before a window exists, hence the check.
        if (auto window = driver.keyWindow()) window->layoutIfNeeded();
    }

    // The cast gives null for any other top screen, so tests use the result as a yes/no check that
    // the login screen shows.
    std::shared_ptr<ZPWStartLoginViewController> loginScreen() const {
        return std::dynamic_pointer_cast<ZPWStartLoginViewController>(driver.topViewController());
    }
    // Searches only the direct subviews of the login screen's view, matching both the displayed
    // text and the Button class, and returns null when nothing matches. It dereferences
    // loginScreen() unchecked, so the login screen must be on top.
    std::shared_ptr<View> loginButton() const {
        for (const auto& view : loginScreen()->view()->subviews())
            if (view->displayedText() == std::optional<std::string>("登录") && view->isKindOfClass("Button"))
                return view;
        return nullptr;
    }
    // The loading overlay counts as shown while a progress HUD is attached to the login screen's
    // view.
    bool overlayShown() const { return ProgressHUD::HUDForView(loginScreen()->view()) != nullptr; }
    std::size_t loginRequests() const {
        std::size_t count = 0;
        // Counts only requests whose path is exactly "user/login"; each bool adds 0 or 1.
        for (const auto& request : server.requests()) count += request.path == "user/login";
        return count;
    }

    // Types the account and password as a person would (replacing what the fields hold) and taps "登录".
    void typeAndSubmit(const std::string& account, const std::string& password) {
        auto screen = loginScreen();
        // The tap focuses the field and clearText empties it, so the typed text replaces any
        // remembered account. An empty string skips typing and leaves the field empty, which is
        // how the empty-input cases are built.
        for (const auto& [field, text] : {std::pair{screen->amountField(), account}, std::pair{screen->psdField(), password}}) {
            driver.tap(field);
            driver.clearText();
            if (!text.empty()) driver.type(text);
        }
        // The tap goes straight through the dispatcher, not the driver's tap, which would also deliver an answer
        // that had already come back: the overlay must be seen before any answer is handled.
        auto window = driver.keyWindow();
        ASSERT_TRUE(window);
        // Layout must be current before the frame is read, or the midpoint could miss the button.
        window->layoutIfNeeded();
        auto button = loginButton();
        ASSERT_TRUE(button);
        // With nullptr, convertRectTo gives the frame in window coordinates, the space the
        // dispatcher hit-tests in. The assertion holds only if the touch reaches the button
        // itself, so a covering view fails it.
        const Rect frame = button->convertRectTo(button->bounds(), nullptr);
        ASSERT_EQ(TouchDispatcher(window).tap({frame.midX(), frame.midY()}), button);
    }
    // The screen must hold exactly one check box and it must start checked; one tap must uncheck
    // it.
    void clearRememberBox() {
        auto boxes = driver.findAll<ZPWCheckBoxButton>();
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_TRUE(boxes[0]->checked());
        ASSERT_TRUE(driver.tap(boxes[0]));
        ASSERT_FALSE(boxes[0]->checked());
    }
    // Signs out as the forced logout does: the alert's "重新登录" clears the login data and, 0.5 s later, a new root
    // screen shows the login screen again.
    void forcedLogoutToTheNextLoginScreen() {
        // runPending lets the posted notification put up its alert before the button is tapped.
        // The 0.6 s advance passes the 0.5 s delay before the new root screen appears.
        platform::NotificationCenter::defaultCenter().post(Httphelper::kForcedLogoutNotification);
        driver.runPending();
        ASSERT_TRUE(driver.tapAlertButton("重新登录"));
        driver.advance(0.6);
        settle();
        ASSERT_TRUE(loginScreen()) << driver.topScreenClass();
    }

    server::StandInServer server;
    Driver driver;
    ZPWUserInfoManagerShared& store = ZPWUserInfoManagerShared::sharedInstance();
};

}  // namespace

// After an empty account is refused, typing only the account makes the next check the password
// rule, so the two alerts appear in this order.
TEST_F(LoginAcceptanceTest, EmptyAccountOrPasswordShowsTheAlertsInOrderAndSendsNothing) {
    launch();
    EXPECT_FALSE(driver.snapshot("login_empty").empty());
    // Requests made during launch are cleared so the checks below count only what the taps send.
    server.clearRequests();

    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "账号不能为空！", "确定"}));
    ASSERT_TRUE(driver.tapAlertButton("确定"));

    driver.typeInto(loginScreen()->amountField(), kSeedAccount);
    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_EQ(driver.alertTexts(),
              (std::vector<std::string>{"温馨提示", "密码只能输入6-16个字母、数字、下划线！", "确定"}));
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    EXPECT_FALSE(driver.topAlert());

    settle();
    // Three seconds of virtual time give any late or delayed request time to be recorded; the
    // empty list shows that neither tap reached the server.
    driver.advance(3);
    EXPECT_EQ(loginRequests(), 0u);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(overlayShown());
}

TEST_F(LoginAcceptanceTest, RefusedLoginShowsTheServersMessageAndStoresNothing) {
    launch();
    // "654321" is a wrong password for the seed account. The overlay is checked right away because
    // typeAndSubmit taps before any answer is handled.
    typeAndSubmit(kSeedAccount, "654321");
    EXPECT_TRUE(overlayShown());
    settle();
    // The answer has arrived after settle; 0.5 s later the overlay is gone and the server's
    // refusal text shows as a tip.
    driver.advance(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("帐号或密码错误"));
    EXPECT_FALSE(store.checkUserIsLogin());
    // After the tip's time has passed, the app still shows the login screen and has not moved on.
    driver.advance(3);
    EXPECT_TRUE(loginScreen());

    // The request carried what was typed, the role and the source.
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    // The login is the last request recorded. role "2" and source "IOS" come from the app, not
    // from the typed input.
    const auto& login = requests.back();
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.param("mobile"), kSeedAccount);
    EXPECT_EQ(login.param("passwd"), "654321");
    EXPECT_EQ(login.param("role"), "2");
    EXPECT_EQ(login.param("source"), "IOS");
}

TEST_F(LoginAcceptanceTest, SuccessfulLoginStoresTheDataAndInstallsTheTabBarOnePointOneSecondsLater) {
    // A different number is remembered, so the pre-filled field shows that the remembered account
    // is read at launch.
    launch(std::string("13911112222"));
    EXPECT_EQ(loginScreen()->amountField()->text(), "13911112222");
    typeAndSubmit(kSeedAccount, kSeedPassword);
    EXPECT_FALSE(driver.snapshot("login_waiting").empty());
    auto window = driver.keyWindow();
    const auto rootBefore = window->rootViewController();
    // The answer is handled during settle, so the stored values below are set without the clock
    // moving.
    settle();

    EXPECT_TRUE(store.checkUserIsLogin());
    EXPECT_EQ(store.readUserId(), "10001");
    EXPECT_EQ(store.readMobilePhone(), kSeedAccount);
    // The remember box is left checked, so the remembered account becomes the answer's phone
    // number.
    EXPECT_EQ(store.readAmount(), kSeedAccount);  // the answer's phone number replaces the earlier one
    // At 0.4 s after the answer, the overlay is already gone and the success tip shows.
    driver.advance(0.4);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("登录成功!"));
    EXPECT_FALSE(driver.snapshot("login_tip").empty());

    driver.advance(0.65);  // 1.05 s after the answer: not yet
    EXPECT_EQ(window->rootViewController(), rootBefore);
    EXPECT_TRUE(loginScreen());
    driver.advance(0.1);  // 1.15 s
    // The new root is a ZPWTableBarController only after the 1.1 s delay; eType 0 is the value a
    // plain login installs.
    auto tabBar = std::dynamic_pointer_cast<ZPWTableBarController>(window->rootViewController());
    ASSERT_TRUE(tabBar) << driver.topScreenClass();
    EXPECT_EQ(tabBar->eType(), 0);
    EXPECT_FALSE(loginScreen());
    // settle lets the tab bar's own requests end before the forced logout.
    settle();

    // The next login screen shows the remembered account.
    forcedLogoutToTheNextLoginScreen();
    // Only the account is remembered; the password field starts empty.
    EXPECT_EQ(loginScreen()->amountField()->text(), kSeedAccount);
    EXPECT_TRUE(loginScreen()->psdField()->text().empty());
}

TEST_F(LoginAcceptanceTest, ClearedRememberBoxRemovesTheRememberedAccount) {
    // The seed account is remembered, so the field starts filled and the only change comes from
    // clearing the box.
    launch(std::string(kSeedAccount));
    clearRememberBox();
    typeAndSubmit(kSeedAccount, kSeedPassword);
    settle();
    EXPECT_TRUE(store.checkUserIsLogin());
    // With the box cleared, a successful login stores the session but leaves the remembered
    // account empty.
    EXPECT_EQ(store.readAmount(), "");
    // 1.2 s passes the delay before the tab bar replaces the root.
    driver.advance(1.2);
    ASSERT_TRUE(std::dynamic_pointer_cast<ZPWTableBarController>(driver.keyWindow()->rootViewController()));
    settle();

    forcedLogoutToTheNextLoginScreen();
    EXPECT_EQ(loginScreen()->amountField()->text(), "");
    EXPECT_TRUE(driver.isShowing("账号"));
}

TEST_F(LoginAcceptanceTest, AnswersThatAreNoJsonObjectHideTheOverlayAndShowTheBusyTip) {
    // Each failure kind gets a fresh launch; clearFailures at the end stops one kind from
    // affecting the next. On failure the kind is printed as an int.
    for (const auto& failure : {Failure::nullBody(), Failure::arrayBody(), Failure::textBody(), Failure::emptyBody()}) {
        launch();
        server.setFailure("user/login", failure);
        typeAndSubmit(kSeedAccount, kSeedPassword);
        // The overlay must show before the bad answer is handled, so its removal afterwards comes
        // from the failure path.
        ASSERT_TRUE(overlayShown());
        settle();
        driver.advance(0.5);
        EXPECT_FALSE(overlayShown()) << static_cast<int>(failure.kind);
        EXPECT_TRUE(driver.isShowing("系统繁忙,稍后再试")) << static_cast<int>(failure.kind);
        EXPECT_FALSE(store.checkUserIsLogin());
        driver.advance(3);
        EXPECT_TRUE(loginScreen());
        server.clearFailures();
    }
}

TEST_F(LoginAcceptanceTest, RefusalWithoutAUsableMessageShowsTheBusyTipNotAnEmptyBox) {
    launch();
    // Each body refuses with 100001 but its message is missing, empty, blank, null, an array or an
    // object. In every case the busy tip replaces the message and no empty tip box appears. A
    // single launch serves all cases.
    for (const char* body : {R"({"code":100001})", R"({"code":100001,"message":""})",
                             R"({"code":100001,"message":"  \n "})", R"({"code":100001,"message":null})",
                             R"({"code":100001,"message":["a"]})", R"({"code":100001,"message":{"text":"a"}})"}) {
        SCOPED_TRACE(body);
        server.setFailure("user/login", Failure::withBody(body));
        typeAndSubmit(kSeedAccount, kSeedPassword);
        settle();
        driver.advance(0.5);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(driver.isShowing("系统繁忙,稍后再试"));
        EXPECT_FALSE(store.checkUserIsLogin());
        // The three seconds let each tip leave before the next attempt.
        driver.advance(3);
    }
}

TEST_F(LoginAcceptanceTest, SuccessWithoutAUsableTokenSignsNobodyInAndKeepsTheRememberedAccount) {
    // Each body either reports success without a usable token (missing, empty, blank, null or an
    // array) or has a code that is a string, or a resultCode that is a string rather than an
    // object. None may count as a login.
    for (const char* body : {R"({"code":100000,"message":"成功","resultCode":{"id":"1","mobile":"13911112222"}})",
                             R"({"code":100000,"message":"成功","resultCode":{"token":"","mobile":"13911112222"}})",
                             R"({"code":100000,"message":"成功","resultCode":{"token":" ","mobile":"1"}})",
                             R"({"code":100000,"message":"成功","resultCode":{"token":null}})",
                             R"({"code":100000,"message":"成功","resultCode":{"token":["t"]}})",
                             R"({"code":"100000","message":"成功"})", R"({"code":100000,"resultCode":"token"})"}) {
        SCOPED_TRACE(body);
        // Relaunching with a known remembered account shows that a failed success answer leaves it
        // untouched and stores no phone number.
        launch(std::string("13700000000"));
        server.setFailure("user/login", Failure::withBody(body));
        const auto rootBefore = driver.keyWindow()->rootViewController();
        typeAndSubmit(kSeedAccount, kSeedPassword);
        settle();
        driver.advance(0.5);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(driver.isShowing("系统繁忙,稍后再试"));
        EXPECT_FALSE(driver.isShowing("登录成功!"));
        EXPECT_FALSE(store.checkUserIsLogin());
        EXPECT_EQ(store.readMobilePhone(), "");
        EXPECT_EQ(store.readAmount(), "13700000000");
        driver.advance(3);
        // After 3 s the root is still the one from before the tap, so no tab bar was installed
        // late.
        EXPECT_EQ(driver.keyWindow()->rootViewController(), rootBefore);
        EXPECT_TRUE(loginScreen());
        server.clearFailures();
    }
}

TEST_F(LoginAcceptanceTest, OversizeAnswerIsATransportFailure) {
    launch();
    // A body too large to accept is handled like a broken connection: busy tip, no login.
    server.setFailure("user/login", Failure::oversize());
    typeAndSubmit(kSeedAccount, kSeedPassword);
    settle();
    driver.advance(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("系统繁忙,稍后再试"));
    EXPECT_FALSE(store.checkUserIsLogin());
}

TEST_F(LoginAcceptanceTest, TransportFailureShowsTheBusyTipAndKeepsTheTexts) {
    launch();
    server.setFailure("user/login", Failure::serverError());
    typeAndSubmit(kSeedAccount, kSeedPassword);
    settle();
    driver.advance(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("系统繁忙,稍后再试"));
    // After a transport failure the typed account and password stay in their fields.
    EXPECT_EQ(loginScreen()->amountField()->text(), kSeedAccount);
    EXPECT_EQ(loginScreen()->psdField()->text(), kSeedPassword);
    EXPECT_FALSE(store.checkUserIsLogin());

    // The next try, with the server well again, gets through.
    server.clearFailures();
    // Waiting 3 s lets the busy tip leave. The retry taps the button without retyping, so it
    // succeeds only with the texts that were kept.
    driver.advance(3);
    ASSERT_TRUE(driver.tap(loginButton()));
    settle();
    EXPECT_TRUE(store.checkUserIsLogin());
}

TEST_F(LoginAcceptanceTest, TouchOutsideTheFieldsClosesTheKeyboard) {
    launch();
    driver.typeInto(loginScreen()->amountField(), kSeedAccount);
    driver.typeInto(loginScreen()->psdField(), kSeedPassword);
    ASSERT_TRUE(driver.isKeyboardVisible());
    EXPECT_FALSE(driver.snapshot("login_filled").empty());
    const Rect panel = Driver::windowFrame(*loginScreen()->textBackView());
    // x = 160 and 40 points above the field panel, in window coordinates, is a point outside both
    // fields.
    driver.tap(Point{160, panel.y() - 40});
    EXPECT_FALSE(driver.isKeyboardVisible());
    // Closing the keyboard does not clear what was typed.
    EXPECT_EQ(loginScreen()->psdField()->text(), kSeedPassword);
}

TEST_F(LoginAcceptanceTest, ForcedLogoutAnswerToALoginShowsOnlyTheServersMessage) {
    // Nobody is signed in while the login screen shows, so there is no session to end and no forced-logout alert.
    launch();
    server.setFailure("user/login", Failure::forcedLogout("帐号已在其他设备登录"));
    typeAndSubmit(kSeedAccount, kSeedPassword);
    settle();
    driver.advance(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("帐号已在其他设备登录"));
    // Only a tip shows: no alert is on top, unlike the signed-in forced logout that
    // forcedLogoutToTheNextLoginScreen drives.
    EXPECT_EQ(driver.topAlert(), nullptr);
    EXPECT_FALSE(store.checkUserIsLogin());
    driver.advance(3);
    EXPECT_TRUE(loginScreen()) << driver.topScreenClass();
}
