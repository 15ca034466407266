// Registration and password reset, opened as the welcome page (registration) or a caller (reset) would, in the
// whole application against the stand-in server on the virtual clock: typing limits, the checks in order, the
// two-step SMS exchange with its count-down, and the request, then signing in with what was set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/ZPWForgotPassWordViewController.h"
#include "account/ZPWRegisterViewController.h"
#include "account/ZPWStartLoginViewController.h"
#include "account/ZPWUserAgreementViewController.h"
#include "common/Httphelper.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "tests/acceptance/AppFixture.h"

using namespace platform::ui;
using server::Failure;

namespace {

// A phone number the registration tests sign up; it must not already be registered on the server.
constexpr const char* kNewPhone = "13712345678";
// The second seed account: the reset changes its password, so tests of the seed account are not affected.
constexpr const char* kOtherAccount = "13900000000";

// Helpers that open a screen directly on the root navigation stack, fill it, and read back alerts,
// request counts, button titles and whether a login succeeds.
class SmsScreenTest : public acceptance::AppTest {
protected:
    // The view model is set before the push, and the push is unanimated, so settle alone makes the
    // screen the top one.
    template <class Screen, class Model>
    std::shared_ptr<Screen> open(std::shared_ptr<Model> viewModel) {
        launchPastGuide();
        settle();
        auto screen = std::make_shared<Screen>();
        screen->setViewModel(std::move(viewModel));
        rootNavigation()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // The fields are found by the ids "<prefix>.phone", ".code" and ".password" and set with
    // setText, which skips the typing limits. That way the checks see values the keyboard would
    // refuse, such as a 17-character password.
    void fill(const std::string& prefix, const std::string& phone, const std::string& code,
              const std::string& password) {
        for (const auto& [id, text] : {std::pair{prefix + ".phone", phone}, {prefix + ".code", code},
                                       {prefix + ".password", password}}) {
            auto field = std::dynamic_pointer_cast<TextField>(driver.findById(id));
            ASSERT_TRUE(field) << id;
            field->setText(text);
        }
    }
    // The alert is dismissed with "确定" after its texts are read, so the next tap does not start
    // under an old alert.
    std::vector<std::string> alertAfterTap(const std::string& id) {
        driver.tapId(id);
        auto texts = driver.alertTexts();
        driver.tapAlertButton("确定");
        return texts;
    }
    std::size_t requestsTo(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == path;
        return n;
    }
    // Posts the login straight to the server's "user/login", outside the UI, and counts it a
    // success only when the answer's code, read leniently as an integer, is 100000. It waits on
    // the real network for the callback and then runs pending work.
    bool signsIn(const std::string& mobile, const std::string& password) {
        bool ok = false;
        bool done = false;
        auto subscription =
            Httphelper::AFPOST(server().baseUrl() + "user/login",
                               platform::Value(platform::Value::Dictionary{{"mobile", platform::Value(mobile)},
                                                                           {"passwd", platform::Value(password)},
                                                                           {"role", platform::Value(2)}}))
                .subscribe([&](const platform::Value& answer) {
                    ok = answer.find("code") && answer.find("code")->integerLenient() == 100000;
                    done = true;
                });
        driver.waitForNetwork([&] { return done; });
        driver.runPending();
        return ok;
    }
    std::string titleOf(const std::string& id) const {
        auto button = std::dynamic_pointer_cast<Button>(driver.findById(id));
        // Gives an empty string when the id is not a Button or the normal state has no title.
        return button ? button->titleForState(ControlStateNormal).value_or("") : std::string();
    }
};

// Typing "123456789012" stops at the 11-character limit, and a paste is refused once the field is
// full. With five digits in the code field, "67" would make eight, so the whole paste is refused
// while "6" fits.
TEST_F(SmsScreenTest, RegistrationTypingLimitsCountUtf16UnitsAndRefuseAPastePastThemWhole) {
    open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    driver.tapId("register.phone");
    EXPECT_EQ(driver.type("123456789012"), 11u);
    EXPECT_FALSE(driver.paste("9"));
    driver.tapId("register.code");
    EXPECT_EQ(driver.type("1234567"), 6u);
    driver.clearText();
    driver.type("12345");
    EXPECT_FALSE(driver.paste("67"));
    EXPECT_TRUE(driver.paste("6"));
    auto registration = std::dynamic_pointer_cast<ZPWRegisterViewController>(driver.topViewController());
    EXPECT_EQ(registration->phoneField()->text(), "12345678901");
    EXPECT_EQ(registration->codeField()->text(), "123456");
    snapshot("register-filled");
}

// The cases are ordered so each one passes the checks before its own: phone format, then the code,
// then the password's length and characters. Five and seventeen characters fall outside the 6–16
// rule.
TEST_F(SmsScreenTest, RegistrationChecksRunInOrderWithTheirTexts) {
    open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    server().clearRequests();
    struct Case {
        const char* phone;
        const char* code;
        const char* password;
        const char* message;
    };
    const Case cases[] = {
        {"1371234567a", "123456", "abc123", "手机号码格式不正确！"},
        {"1371234567", "123456", "abc123", "手机号码格式不正确！"},
        {kNewPhone, "", "", "请输入正确的验证码"},
        {kNewPhone, "12a", "abc123", "请输入正确的验证码"},
        {kNewPhone, "123456", "", "密码只能输入6-16个字母、数字、下划线"},
        {kNewPhone, "123456", "abc12", "密码只能输入6-16个字母、数字、下划线"},
        {kNewPhone, "123456", "abcdefghijklmnopq", "密码只能输入6-16个字母、数字、下划线"},
    };
    for (const auto& c : cases) {
        fill("register", c.phone, c.code, c.password);
        EXPECT_EQ(alertAfterTap("register.submit"), (std::vector<std::string>{"温馨提示", c.message, "确定"}))
            << c.phone << " " << c.code << " " << c.password;
    }
    // The SMS button checks the phone with its own wording.
    fill("register", "1371234567a", "", "");
    EXPECT_EQ(alertAfterTap("register.smsCode"),
              (std::vector<std::string>{"温馨提示", "您输入的手机号码格式不正确", "确定"}));
    // None of the refused taps reached the server.
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(SmsScreenTest, RegistrationWithTheSentCodeThenSignInWithTheNewAccount) {
    open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    fill("register", kNewPhone, "", "");
    driver.tapId("register.smsCode");
    settle();
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("验证码已发送,请注意查收"));
    // Each first-step request is followed by exactly one second-step request.
    EXPECT_EQ(requestsTo("sms/getsigncode"), 1u);
    EXPECT_EQ(requestsTo("sms/sendcode"), 1u);
    // The count-down: the first title a second after the tap, "重新获取" one second after 0.
    EXPECT_EQ(titleOf("register.smsCode"), "获取验证码");
    // Right after the tap the title has not changed yet, but the button can no longer be used,
    // whether it is disabled or its interaction is turned off.
    EXPECT_FALSE(driver.findById("register.smsCode")->isUserInteractionEnabled() &&
                 std::dynamic_pointer_cast<Button>(driver.findById("register.smsCode"))->isEnabled());
    // Count-down: 1 s after the tap shows 59 left, 60 s shows 0, and 61 s restores the retry title
    // and enables the button.
    driver.advance(1.0);
    EXPECT_EQ(titleOf("register.smsCode"), "剩余59秒");
    driver.advance(59.0);
    EXPECT_EQ(titleOf("register.smsCode"), "剩余0秒");
    driver.advance(1.0);
    EXPECT_EQ(titleOf("register.smsCode"), "重新获取");
    EXPECT_TRUE(std::dynamic_pointer_cast<Button>(driver.findById("register.smsCode"))->isEnabled());

    // The server records the code it sent, so the test can type the real one.
    const auto code = server().smsCode(kNewPhone);
    ASSERT_TRUE(code);
    fill("register", kNewPhone, *code, "new_pass1");
    driver.tapId("register.submit");
    settle();
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("注册成功!"));
    // The registration is the last request and carries the phone as "uname" with the typed
    // password.
    const auto sent = server().requests().back();
    EXPECT_EQ(sent.param("uname"), std::optional<std::string>(kNewPhone));
    EXPECT_EQ(sent.param("passwd"), std::optional<std::string>("new_pass1"));
    // One second after success, the login screen is on top with sType 0 and the new account can
    // sign in.
    driver.advance(1.0);
    settle();
    auto login = std::dynamic_pointer_cast<ZPWStartLoginViewController>(driver.topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->viewModel()->sType(), 0);
    EXPECT_TRUE(signsIn(kNewPhone, "new_pass1"));
}

TEST_F(SmsScreenTest, TheAgreementBoxEnablesRegistrationAndTheLinkOpensTheAgreement) {
    auto screen = open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    // The box starts checked, so this first tap unchecks it and disables the button, which turns
    // gray.
    driver.tapId("register.agree");
    EXPECT_FALSE(screen->isEbleRegister());
    EXPECT_FALSE(screen->registerButton()->isEnabled());
    EXPECT_EQ(screen->registerButton()->backgroundColor(), std::optional<Color>(Color::gray()));
    server().clearRequests();
    fill("register", kNewPhone, "123456", "abc123");
    // A disabled register button neither alerts nor sends anything, even with valid fields.
    driver.tap(screen->registerButton());
    EXPECT_TRUE(driver.alerts().empty());
    EXPECT_TRUE(server().requests().empty());
    driver.tapId("register.agree");
    EXPECT_TRUE(screen->registerButton()->isEnabled());

    driver.tapId("register.agreement");
    // The 0.5 s advance lets the push animation of the agreement screen finish.
    driver.advance(0.5);
    settle();
    auto agreement = std::dynamic_pointer_cast<ZPWUserAgreementViewController>(driver.topViewController());
    ASSERT_TRUE(agreement);
    EXPECT_TRUE(driver.isShowing("用户协议"));
    EXPECT_TRUE(agreement->webView());
}

TEST_F(SmsScreenTest, AFailedSmsStepShowsWhyStopsTheCountAndNeverSendsTheSecondRequest) {
    struct Case {
        const char* name;
        Failure failure;
        const char* tip;
    };
    // In order: a refusal with the server's text; a success code whose result carries no sign,
    // which still shows the server's message; a null result with an empty message, which falls
    // back to the busy tip; and a transport failure.
    const Case cases[] = {
        {"refused", Failure::withCode(100001, "发送过于频繁,请稍后再试"), "发送过于频繁,请稍后再试"},
        {"no sign", Failure::withBody(R"({"code":100000,"message":"成功","resultCode":{}})"), "成功"},
        {"null result", Failure::withBody(R"({"code":100000,"message":"","resultCode":null})"), "系统繁忙,稍后再试"},
        {"transport", Failure::serverError(), "系统繁忙,稍后再试"},
    };
    open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    fill("register", kNewPhone, "", "");
    for (const auto& c : cases) {
        server().setFailure("sms/getsigncode", c.failure);
        server().clearRequests();
        driver.tapId("register.smsCode");
        settle();
        // A failed first step never triggers the second request; the button is reset and enabled
        // again at once.
        EXPECT_EQ(requestsTo("sms/sendcode"), 0u) << c.name;
        EXPECT_EQ(driver.tipText(), std::optional<std::string>(c.tip)) << c.name;
        EXPECT_EQ(titleOf("register.smsCode"), "重新获取") << c.name;
        EXPECT_TRUE(std::dynamic_pointer_cast<Button>(driver.findById("register.smsCode"))->isEnabled()) << c.name;
        // 2.5 s lets the tip leave before the next case.
        driver.advance(2.5);
    }
}

TEST_F(SmsScreenTest, AnSmsAnswerLeavesTheRegistrationOverlayToTheRegistrationAnswer) {
    auto screen = open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    // The SMS answer comes while the registration is under way (both delayed at the server, in real time).
    server().setFailure("sms/getsigncode", Failure::delayed(std::chrono::milliseconds(300)));
    server().setFailure("user/register", Failure::delayed(std::chrono::milliseconds(4000)));
    fill("register", "13712340001", "123456", "abc123");
    driver.tapId("register.smsCode");
    driver.tapId("register.submit");
    // Submitting puts the overlay on the screen's view before either answer arrives.
    ASSERT_NE(ProgressHUD::HUDForView(screen->view()), nullptr);
    driver.waitForNetwork([&] { return requestsTo("sms/sendcode") == 1; });
    driver.waitForNetwork([&] { return driver.tipText().has_value(); });
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("验证码已发送,请注意查收"));
    // The SMS success tip must not remove the registration's overlay.
    EXPECT_NE(ProgressHUD::HUDForView(screen->view()), nullptr);
    driver.advance(2.5);
    settle();
    // After the registration answer the overlay is gone; the answer refuses "123456" because it is
    // not the code that was sent.
    EXPECT_EQ(ProgressHUD::HUDForView(screen->view()), nullptr);
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("验证码错误"));
}

TEST_F(SmsScreenTest, AnUnusableRegistrationAnswerEndsTheOverlayWithTheBusyTip) {
    auto screen = open<ZPWRegisterViewController>(ZPWRegisterViewModel::initWithType(0));
    // Each unusable registration answer (an array, null or non-JSON text) ends the overlay and
    // shows the busy tip.
    for (const auto& failure : {Failure::arrayBody(), Failure::nullBody(), Failure::notJson()}) {
        server().setFailure("user/register", failure);
        fill("register", kNewPhone, "123456", "abc123");
        driver.tapId("register.submit");
        settle();
        EXPECT_EQ(ProgressHUD::HUDForView(screen->view()), nullptr);
        EXPECT_EQ(driver.tipText(), std::optional<std::string>("系统繁忙,稍后再试"));
        driver.advance(2.5);
    }
}

TEST_F(SmsScreenTest, ResetChecksInOrderThenResetsAndPopsAndTheNewPasswordSignsIn) {
    auto screen = open<ZPWForgotPassWordViewController>(std::make_shared<ZPWForgotPasswordViewModel>());
    snapshot("reset-empty");
    // The stack depth is recorded so the pop after success can be checked against it.
    const std::size_t depth = rootNavigation()->viewControllers().size();
    // The account is well formed, so the first refusal concerns the missing code and the second
    // the 17-character password.
    fill("reset", kOtherAccount, "", "");
    EXPECT_EQ(alertAfterTap("reset.submit"), (std::vector<std::string>{"温馨提示", "请输入正确的验证码", "确定"}));
    fill("reset", kOtherAccount, "123456", "abcdefghijklmnopq");
    EXPECT_EQ(alertAfterTap("reset.submit"),
              (std::vector<std::string>{"温馨提示", "密码只能输入6-16个字母、数字、下划线", "确定"}));

    driver.tapId("reset.smsCode");
    settle();
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("验证码已发送,请注意查收"));
    driver.advance(2.5);
    const auto code = server().smsCode(kOtherAccount);
    ASSERT_TRUE(code);

    // A refusal keeps the screen and the fields.
    fill("reset", kOtherAccount, "000000", "changed_1");
    driver.tapId("reset.submit");
    settle();
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("验证码错误"));
    driver.advance(2.5);
    EXPECT_EQ(rootNavigation()->viewControllers().size(), depth);

    fill("reset", kOtherAccount, *code, "changed_1");
    driver.tapId("reset.submit");
    settle();
    EXPECT_EQ(driver.tipText(), std::optional<std::string>("修改成功"));
    // The screen is still there 1.9 s after the success tip, and it has been popped by 2.5 s.
    driver.advance(1.9);
    EXPECT_EQ(rootNavigation()->viewControllers().size(), depth);
    driver.advance(0.6);
    settle();
    EXPECT_EQ(rootNavigation()->viewControllers().size(), depth - 1);
    // The new password signs in and a different password is refused.
    EXPECT_TRUE(signsIn(kOtherAccount, "changed_1"));
    EXPECT_FALSE(signsIn(kOtherAccount, "654321"));
    (void)screen;
}

}  // namespace
