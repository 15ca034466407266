// The login screen driven through the test driver with a scripted login service: the layout on several screen
// heights, colours and fonts, the remembered account, the input alerts, what is sent, the overlay and the tips for
// every outcome, the delayed tab bar, the keyboard and the back action. Snapshots for people to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/ZPWStartLoginViewController.h"
#include "account/ZPWStartLoginViewModel.h"
#include "common/ZPWCheckBoxButton.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Application.h"
#include "platform/mapping/Conversion.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/Window.h"
#include "tests/account/ScriptedLoginService.h"
#include "tests/support/PixelProbe.h"

using namespace platform::ui;
using platform::Value;
using platform::testing::Driver;

namespace {

using testsupport::loginAnswer;
using testsupport::ScriptedLoginService;

// Stands in for the main tab bar; remembers the type it was made for.
class TabBarStandIn : public ViewController {
    PLATFORM_CLASS(TabBarStandIn, ViewController)
public:
    // Keeps the type the factory was handed, so tests can see which type the login screen passed
    // on.
    explicit TabBarStandIn(std::int64_t type) : type(type) {}
    std::int64_t type;
};

// The login screen pushed without animation over an empty first screen, as the root screen does.
class TestApp : public platform::ApplicationDelegate {
public:
    // Set by launch before launching finishes; it becomes the view model's type through
    // initWithType.
    std::int64_t sType = 0;
    // Shared with the view model, so the test answers through the same object the screen calls.
    std::shared_ptr<ScriptedLoginService> service = std::make_shared<ScriptedLoginService>();
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<ZPWStartLoginViewController> screen;

    // Builds a fresh window and stack on every launch, so a second launch in one test starts
    // clean.
    bool didFinishLaunching(platform::Application&, const Value::Dictionary&) override {
        window = std::make_shared<Window>();
        // A plain first screen under the login screen; the back action returns to it.
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        // The navigation bar is hidden, leaving the login screen's own bar as the only one.
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        screen = std::make_shared<ZPWStartLoginViewController>();
        auto viewModel = ZPWStartLoginViewModel::initWithType(sType);
        viewModel->setLoginService(service);
        screen->setViewModel(viewModel);
        // Pushed without animation, so the login screen is on top as soon as launching returns.
        navigation->pushViewController(screen, false);
        return true;
    }
};

::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
    // Each of x, y, width and height may differ by at most 0.01, enough for the four-decimal
    // numbers in the layout table.
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - e[i]) > 0.01)
            return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                                 << ") != (" << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3]
                                                 << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameColor(const std::optional<Color>& actual, unsigned hex) {
    const Color expected = Color::fromHex(hex);
    if (!actual) return ::testing::AssertionFailure() << "no colour";
    // Each component must match within 1e-3 after fromHex, and alpha must be fully opaque; a
    // failure prints the actual colour on the 0 to 255 scale.
    if (std::abs(actual->r - expected.r) > 1e-3 || std::abs(actual->g - expected.g) > 1e-3 ||
        std::abs(actual->b - expected.b) > 1e-3 || std::abs(actual->a - 1) > 1e-3)
        return ::testing::AssertionFailure() << "(" << actual->r * 255 << ", " << actual->g * 255 << ", "
                                             << actual->b * 255 << ", " << actual->a << ")";
    return ::testing::AssertionSuccess();
}

class StartLoginScreenTest : public ::testing::Test {
protected:
    void launch(std::int64_t sType = 0, Size screenSize = {320, 568},
                std::optional<std::string> remembered = std::nullopt) {
        // Relaunches the driver with a new TestApp; the second callable installs the tab bar
        // factory, the screen size and any remembered account.
        ASSERT_TRUE(driver.launch(
            [sType] {
                auto app = std::make_shared<TestApp>();
                app->sType = sType;
                return app;
            },
            [&] {
                ZPWStartLoginViewController::setTabBarFactory(
                    [](std::int64_t type) { return std::make_shared<TabBarStandIn>(type); });
                Screen::main().setBoundsSize(screenSize);
                // Only a given account is saved, so an empty string saves an empty account while
                // nullopt saves nothing.
                if (remembered) ZPWUserInfoManagerShared::sharedInstance().loginSaveAmount(remembered);
            }));
        // Runs queued work and then lays out the window, so frames are final before any test
        // measures them.
        driver.runPending();
        screen()->view()->window()->layoutIfNeeded();
    }

    TestApp& app() { return *driver.delegateAs<TestApp>(); }
    std::shared_ptr<ZPWStartLoginViewController> screen() { return app().screen; }
    ScriptedLoginService& service() { return *app().service; }
    // The screen's own subviews after the bar, in the order they are added.
    std::shared_ptr<ImageView> logo() { return std::dynamic_pointer_cast<ImageView>(screen()->view()->subviews()[1]); }
    // at(0) throws if no check box is on screen, instead of reading past the end.
    std::shared_ptr<ZPWCheckBoxButton> checkBox() { return driver.findAll<ZPWCheckBoxButton>().at(0); }
    std::shared_ptr<Button> loginButton() {
        // The check box is itself a Button, so the kind check is what tells the login button
        // apart; nullptr when no other button is found.
        for (const auto& view : screen()->view()->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(view); button && !button->isKindOf<ZPWCheckBoxButton>())
                return button;
        return nullptr;
    }
    // The overlay counts as shown while a HUD is attached to the screen's view.
    bool overlayShown() { return ProgressHUD::HUDForView(screen()->view()) != nullptr; }
    // Fills both fields and taps "登录".
    void submit(const std::string& account, const std::string& password) {
        // setText fills the fields without the keyboard, unlike typeInto.
        screen()->amountField()->setText(account);
        screen()->psdField()->setText(password);
        ASSERT_TRUE(driver.tap(loginButton()));
    }

    Driver driver;
};

}  // namespace

// --- Layout and look ------------------------------------------------------------------------------------------

// Where the layout table puts each element for one screen: its numbers at the 568-point screen, and its "H x n /
// 568" rows worked out by hand for the other heights.
struct StartLoginFrames {
    // The screen size under test; every rect is in window coordinates.
    Size size;
    Rect logo, panel;
    Rect topLine, middleLine, bottomLine;
    Rect accountIcon, accountField, passwordIcon, passwordField;
    Rect checkBox, loginButton;
    // The check box title's font size, which scales with the screen height like the lengths.
    double checkBoxFontSize;
};

// Gives each parameterised case a readable name such as 320 x 568 in failure output.
void PrintTo(const StartLoginFrames& frames, std::ostream* out) {
    *out << frames.size.width << " x " << frames.size.height;
}

class StartLoginLayoutTest : public StartLoginScreenTest, public ::testing::WithParamInterface<StartLoginFrames> {};

TEST_P(StartLoginLayoutTest, ElementsSitWhereTheLayoutTablePutsThemForTheScreenHeight) {
    const StartLoginFrames& expected = GetParam();
    // Launches with no remembered account at the case's screen size.
    launch(0, expected.size);

    EXPECT_TRUE(near(Driver::windowFrame(*logo()), expected.logo));
    const auto panel = screen()->textBackView();
    EXPECT_TRUE(near(Driver::windowFrame(*panel), expected.panel));

    const auto& inPanel = panel->subviews();
    // Seven panel subviews in fixed order: three rules, the account icon and field, then the
    // password icon and field.
    ASSERT_EQ(inPanel.size(), 7u);
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[0]), expected.topLine));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[1]), expected.middleLine));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[2]), expected.bottomLine));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[3]), expected.accountIcon));
    EXPECT_EQ(inPanel[4], screen()->amountField());
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[4]), expected.accountField));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[5]), expected.passwordIcon));
    EXPECT_EQ(inPanel[6], screen()->psdField());
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[6]), expected.passwordField));

    EXPECT_TRUE(near(Driver::windowFrame(*checkBox()), expected.checkBox));
    EXPECT_TRUE(near(Driver::windowFrame(*loginButton()), expected.loginButton));
    EXPECT_NEAR(checkBox()->titleLabel()->font().size(), expected.checkBoxFontSize, 0.0001);
}

// Worked example for the 480 height: the scale is 480 / 568 ≈ 0.84507, so the logo side is 80 ×
// 0.84507 = 67.6056 and its top is 65 + 50 × 0.84507 = 107.2535. The logo's x stays (width - 80) /
// 2, field widths are width - 69 and the login button is width - 80 wide.
INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, StartLoginLayoutTest,
    ::testing::Values(
        // The table's numbers: logo 65 + 50 down, 80 square; panel 50 under it, 80 high, fields 40 high about its
        // middle; check box 12.25 under the panel, 10 high; login button 20 under it, 32 high.
        StartLoginFrames{{320, 568}, {120, 115, 80, 80}, {0, 245, 320, 80},
                         {0, 245, 320, 0.5}, {35, 284.75, 250, 0.5}, {0, 324.5, 320, 0.5},
                         {35, 258.5, 14, 13}, {59, 245, 251, 40}, {35, 298.5, 14, 13}, {59, 285, 251, 40},
                         {35, 337.25, 80, 10}, {35, 367.25, 240, 32}, 10},
        StartLoginFrames{{320, 480}, {120, 107.2535, 67.6056, 67.6056}, {0, 217.1127, 320, 67.6056},
                         {0, 217.1127, 320, 0.5}, {35, 250.6655, 250, 0.5}, {0, 284.2183, 320, 0.5},
                         {35, 228.5211, 14, 10.9859}, {59, 217.1127, 251, 33.8028},
                         {35, 262.3239, 14, 10.9859}, {59, 250.9155, 251, 33.8028},
                         {35, 295.0704, 80, 8.4507}, {35, 320.4225, 240, 27.0423}, 8.4507},
        StartLoginFrames{{375, 667}, {147.5, 123.7148, 93.9437, 93.9437}, {0, 276.3732, 375, 93.9437},
                         {0, 276.3732, 375, 0.5}, {35, 323.0951, 305, 0.5}, {0, 369.8169, 375, 0.5},
                         {35, 292.2262, 14, 15.2658}, {59, 276.3732, 306, 46.9718},
                         {35, 339.1981, 14, 15.2658}, {59, 323.3451, 306, 46.9718},
                         {35, 384.702, 80, 11.743}, {35, 419.9309, 295, 37.5775}, 11.743},
        StartLoginFrames{{414, 736}, {167, 129.7887, 103.662, 103.662}, {0, 298.2394, 414, 103.662},
                         {0, 298.2394, 414, 0.5}, {35, 349.8204, 344, 0.5}, {0, 401.4014, 414, 0.5},
                         {35, 315.7324, 14, 16.8451}, {59, 298.2394, 345, 51.831},
                         {35, 367.5634, 14, 16.8451}, {59, 350.0704, 345, 51.831},
                         {35, 417.7746, 80, 12.9577}, {35, 456.6479, 334, 41.4648}, 12.9577}));

TEST_F(StartLoginScreenTest, ColoursImagesFontsAndTextsAreThoseOfTheLoginScreen) {
    launch();
    auto bar = screen()->navigationBarView();
    // The bar shows its title only; both side buttons are hidden.
    EXPECT_EQ(bar->titleLabel()->text(), "登录");
    EXPECT_TRUE(bar->leftButton()->isHidden());
    EXPECT_TRUE(bar->rightButton()->isHidden());
    EXPECT_TRUE(sameColor(bar->backGroundImgeView()->backgroundColor(), 0xee5f50));
    EXPECT_TRUE(sameColor(screen()->view()->backgroundColor(), 0xf0f0f0));

    EXPECT_EQ(logo()->image()->name(), "Loading_photo");
    const auto panel = screen()->textBackView();
    EXPECT_TRUE(panel->isUserInteractionEnabled());
    EXPECT_FALSE(panel->image());
    EXPECT_TRUE(sameColor(panel->backgroundColor(), 0xffffff));
    // All three rules share the grey 0xcecece.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameColor(panel->subviews()[i]->backgroundColor(), 0xcecece)) << i;
    EXPECT_EQ(std::dynamic_pointer_cast<ImageView>(panel->subviews()[3])->image()->name(), "login_icon_01");
    EXPECT_EQ(std::dynamic_pointer_cast<ImageView>(panel->subviews()[5])->image()->name(), "login_icon_02");

    // Both fields share placeholder style, border, font and clear-button rule; only secure entry
    // differs, checked after the loop.
    for (const auto& [field, placeholder] :
         {std::pair{screen()->amountField(), "账号"}, std::pair{screen()->psdField(), "密码"}}) {
        EXPECT_EQ(field->placeholder(), placeholder);
        EXPECT_EQ(field->borderStyle(), TextBorderStyle::None);
        EXPECT_DOUBLE_EQ(field->font().size(), 14);
        EXPECT_FALSE(field->font().isBold());
        EXPECT_EQ(field->clearButtonMode(), TextFieldViewMode::WhileEditing);
    }
    EXPECT_FALSE(screen()->amountField()->isSecureTextEntry());
    EXPECT_TRUE(screen()->psdField()->isSecureTextEntry());

    auto box = checkBox();
    // The box starts checked and selected, and the screen's save flag matches it.
    EXPECT_TRUE(box->checked());
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(box->titleForState(ControlStateNormal), "记住账号");
    EXPECT_TRUE(sameColor(box->titleColorForState(ControlStateNormal), 0x666666));
    EXPECT_EQ(box->imageForState(ControlStateNormal)->name(), "icon_450");
    EXPECT_EQ(box->imageForState(ControlStateSelected)->name(), "login_checkbox");
    EXPECT_TRUE(screen()->isSaveInfo());

    auto button = loginButton();
    EXPECT_EQ(button->buttonType(), ButtonType::Custom);
    EXPECT_EQ(button->titleForState(ControlStateNormal), "登录");
    EXPECT_TRUE(sameColor(button->backgroundColor(), 0xee5f50));
    EXPECT_TRUE(sameColor(button->titleColorForState(ControlStateNormal), 0xffffff));
    // The corner radius only shows because masksToBounds is on.
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 4);
    EXPECT_TRUE(button->masksToBounds());
}

TEST_F(StartLoginScreenTest, FactoriesMakeTheBasicButtonAndField) {
    launch();
    // The factory button is the login button's inverse: a white background with a red title.
    auto button = screen()->createBaceButton("注册");
    EXPECT_EQ(button->buttonType(), ButtonType::Custom);
    EXPECT_TRUE(sameColor(button->backgroundColor(), 0xffffff));
    EXPECT_EQ(button->titleForState(ControlStateNormal), "注册");
    EXPECT_TRUE(sameColor(button->titleColorForState(ControlStateNormal), 0xee5f50));
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 4);
    EXPECT_TRUE(button->masksToBounds());
    auto field = screen()->createBaceTextField("手机号");
    EXPECT_EQ(field->placeholder(), "手机号");
    EXPECT_EQ(field->borderStyle(), TextBorderStyle::None);
    EXPECT_DOUBLE_EQ(field->font().size(), 14);
    EXPECT_EQ(field->clearButtonMode(), TextFieldViewMode::WhileEditing);
}

TEST_F(StartLoginScreenTest, AccountFieldShowsTheRememberedAccountOrItsPlaceholder) {
    // A remembered number fills the account field and is the visible text.
    launch(0, {320, 568}, std::string("13912345678"));
    EXPECT_EQ(screen()->amountField()->text(), "13912345678");
    EXPECT_TRUE(driver.isShowing("13912345678"));
    // A remembered empty account leaves the field empty, so the placeholder shows instead.
    launch(0, {320, 568}, std::string(""));
    EXPECT_EQ(screen()->amountField()->text(), "");
    EXPECT_TRUE(driver.isShowing("账号"));
    launch();
    EXPECT_EQ(screen()->amountField()->text(), "");
}

// --- Input and request ----------------------------------------------------------------------------------------

TEST_F(StartLoginScreenTest, EmptyAccountThenEmptyPasswordAlertAndNothingIsSent) {
    launch();
    // The account is checked before the password, so with both fields empty only the account alert
    // appears.
    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "账号不能为空！", "确定"}));
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    EXPECT_FALSE(driver.topAlert());

    // Only the account filled: the password alert.
    driver.typeInto(screen()->amountField(), "13800000000");
    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_EQ(driver.alertTexts(),
              (std::vector<std::string>{"温馨提示", "密码只能输入6-16个字母、数字、下划线！", "确定"}));
    // Dismissed by index, the same button as the earlier tap on its title.
    ASSERT_TRUE(driver.tapAlertButton(0));
    // Only the password filled: the account alert again.
    screen()->amountField()->setText("");
    screen()->psdField()->setText("123456");
    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_EQ(driver.alertTexts().at(1), "账号不能为空！");
    ASSERT_TRUE(driver.tapAlertButton(0));

    // No alert case reached the service or showed the overlay.
    EXPECT_TRUE(service().state->calls.empty());
    EXPECT_FALSE(overlayShown());
}

TEST_F(StartLoginScreenTest, SendsTheTypedTextsWithRoleTwoAndTheRememberFlagUnderTheOverlay) {
    launch();
    driver.typeInto(screen()->amountField(), "138");
    driver.typeInto(screen()->psdField(), "x");  // one character is sent: only emptiness is checked here
    ASSERT_TRUE(driver.tap(loginButton()));
    ASSERT_EQ(service().state->calls.size(), 1u);
    EXPECT_EQ(service().state->calls[0].first,
              Value(Value::Dictionary{{"mobile", Value("138")}, {"passwd", Value("x")}, {"role", Value(2)}}));
    EXPECT_TRUE(service().state->calls[0].first.find("role")->isInteger());
    EXPECT_TRUE(service().state->calls[0].second);
    EXPECT_TRUE(overlayShown());
    // The overlay carries no label text.
    EXPECT_FALSE(ProgressHUD::HUDForView(screen()->view())->labelText().value_or("").size());
    EXPECT_FALSE(driver.topAlert());

    // The box cleared by a tap: the flag follows it, and back again.
    service().answer(loginAnswer(100001, "帐号或密码错误"));
    // Lets the refusal's tip run out before the next taps.
    driver.advance(3);
    ASSERT_TRUE(driver.tap(checkBox()));
    EXPECT_FALSE(screen()->isSaveInfo());
    ASSERT_TRUE(driver.tap(loginButton()));
    ASSERT_EQ(service().state->calls.size(), 2u);
    // The second request carries false, following the box's new state.
    EXPECT_FALSE(service().state->calls[1].second);
    service().answer(loginAnswer(100001, "帐号或密码错误"));
    driver.advance(3);
    ASSERT_TRUE(driver.tap(checkBox()));
    EXPECT_TRUE(screen()->isSaveInfo());
}

// --- Outcomes -------------------------------------------------------------------------------------------------

TEST_F(StartLoginScreenTest, SuccessShowsTheTipAndInstallsTheTabBarOfTheTypeAfterOnePointOneSeconds) {
    // Types 0 and 1 both install a tab bar; each pass relaunches.
    for (const std::int64_t type : {0, 1}) {
        launch(type);
        auto window = driver.keyWindow();
        const auto navigation = app().navigation;
        submit("13800000000", "123456");
        service().answer(loginAnswer(100000, "登录成功"));
        // By 0.4 s the overlay is gone and the screen's own tip, with an exclamation mark, shows.
        driver.advance(0.4);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(driver.isShowing("登录成功!"));
        EXPECT_FALSE(driver.isShowing("登录成功"));  // the server's text is not the tip
        driver.advance(0.65);  // 1.05 s after the answer
        // At 1.05 s the stack is still the root, and by 1.15 s it has been replaced, so the switch
        // falls between the two.
        EXPECT_EQ(window->rootViewController(), navigation) << type;
        driver.advance(0.1);  // 1.15 s
        auto tabBar = std::dynamic_pointer_cast<TabBarStandIn>(window->rootViewController());
        ASSERT_TRUE(tabBar) << type;
        EXPECT_EQ(tabBar->type, type);
        // The login screen has left the window along with the stack.
        EXPECT_FALSE(screen()->view()->window());
    }
}

TEST_F(StartLoginScreenTest, SuccessWithAnotherTypeShowsTheTipAndTheScreenStays) {
    launch(2);
    submit("13800000000", "123456");
    service().answer(loginAnswer(100000, "登录成功"));
    // Type 2 shows the same tip but never replaces the root or leaves the screen, even after 3 s.
    driver.runPending();
    EXPECT_TRUE(driver.isShowing("登录成功!"));
    driver.advance(3);
    EXPECT_EQ(driver.keyWindow()->rootViewController(), app().navigation);
    EXPECT_EQ(driver.topViewController(), screen());
}

TEST_F(StartLoginScreenTest, RefusalShowsTheServersMessageAndKeepsTheScreen) {
    launch();
    submit("13800000000", "654321");
    // A refusal code other than 100001 is handled the same way: the server's message is the tip.
    service().answer(loginAnswer(100003, "帐号或密码错误"));
    driver.advance(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("帐号或密码错误"));
    driver.advance(3);
    // The tip is gone 3 s later, while the screen and the typed password stay.
    EXPECT_FALSE(driver.isShowing("帐号或密码错误"));
    EXPECT_EQ(driver.topViewController(), screen());
    EXPECT_EQ(screen()->psdField()->text(), "654321");
}

TEST_F(StartLoginScreenTest, TransportFailureAndAnswersThatAreNoLoginHideTheOverlayAndShowTheBusyTip) {
    enum class Outcome { TransportFailure, EmptyDictionary, Null };
    // A transport error, an empty dictionary and a null answer all end in the same busy tip; each
    // pass relaunches.
    for (const auto outcome : {Outcome::TransportFailure, Outcome::EmptyDictionary, Outcome::Null}) {
        launch();
        submit("13800000000", "123456");
        ASSERT_TRUE(overlayShown());
        if (outcome == Outcome::TransportFailure)
            service().fail();
        else
            service().answer(outcome == Outcome::Null ? Value() : BaseModel::emptyDictionary());
        driver.advance(0.5);
        EXPECT_FALSE(overlayShown()) << static_cast<int>(outcome);
        EXPECT_TRUE(driver.isShowing("系统繁忙,稍后再试")) << static_cast<int>(outcome);
        // Both fields keep their text, so the user can retry.
        EXPECT_EQ(screen()->amountField()->text(), "13800000000");
        EXPECT_EQ(screen()->psdField()->text(), "123456");
        driver.advance(3);
        EXPECT_EQ(driver.topViewController(), screen());
    }
}

// --- Keyboard and back ----------------------------------------------------------------------------------------

TEST_F(StartLoginScreenTest, TouchOutsideTheFieldsClosesTheKeyboard) {
    launch();
    const auto panel = screen()->textBackView();
    const Rect panelFrame = Driver::windowFrame(*panel);
    // Three points outside the fields: the logo's centre, the panel left of the icons, and the
    // background just above the panel.
    const Rect logoFrame = Driver::windowFrame(*logo());
    // On the logo, on the panel beside the icons, and on the screen's plain background.
    const std::vector<Point> outside = {
        {logoFrame.x() + logoFrame.width() / 2, logoFrame.y() + logoFrame.height() / 2},
        {10, panelFrame.y() + panelFrame.height() / 2},
        {300, panelFrame.y() - 10},
    };
    for (const auto& field : {screen()->amountField(), screen()->psdField()}) {
        for (const auto& point : outside) {
            // Typing makes the field first responder and opens the keyboard before each tap.
            driver.typeInto(field, "1");
            ASSERT_TRUE(driver.isKeyboardVisible());
            ASSERT_TRUE(field->isFirstResponder());
            driver.tap(point);
            EXPECT_FALSE(driver.isKeyboardVisible()) << point.x << "," << point.y;
            EXPECT_FALSE(field->isFirstResponder());
        }
    }
    // A tap into the other field moves the keyboard there instead.
    driver.typeInto(screen()->amountField(), "2");
    // A tap into the other field moves first responder there rather than closing the keyboard.
    ASSERT_TRUE(driver.tap(screen()->psdField()));
    EXPECT_TRUE(screen()->psdField()->isFirstResponder());
}

TEST_F(StartLoginScreenTest, BackActionPopsToTheRootAnimated) {
    launch();
    const auto root = app().navigation->viewControllers().front();
    // Called directly rather than by a tap, since the bar's left button is hidden.
    screen()->leftButtonClick();
    // One second lets the animated pop finish before the stack is checked.
    driver.advance(1);
    EXPECT_EQ(app().navigation->viewControllers().size(), 1u);
    EXPECT_EQ(driver.topViewController(), root);
}

TEST_F(StartLoginScreenTest, WithoutARegisteredTabBarMakerSuccessLeavesTheScreen) {
    launch();
    // Cleared after launch, so the login succeeds and no tab bar can be made.
    ZPWStartLoginViewController::setTabBarFactory(nullptr);
    submit("13800000000", "123456");
    service().answer(loginAnswer(100000, "登录成功"));
    driver.advance(3);
    // Without a factory the root stays and the login screen remains on top.
    EXPECT_EQ(driver.topViewController(), screen());
}

// --- Snapshots ------------------------------------------------------------------------------------------------

// The screen as drawn, empty, filled, waiting and tipped (with snapshots for people to look at): the red login
// button with its white title, the typed account and the password's dots in their fields, the overlay while the
// login waits and the tip's dark box after it; on a taller screen the same pieces at their scaled places.
TEST_F(StartLoginScreenTest, TheEmptyFilledWaitingAndTippedScreenAsDrawn) {
    using testsupport::PixelProbe;
    launch();
    EXPECT_FALSE(driver.snapshot("login_screen_empty").empty());
    const PixelProbe empty(driver.render());
    const Rect button = Driver::windowFrame(*loginButton());
    const Rect account = Driver::windowFrame(*screen()->amountField());
    const Rect password = Driver::windowFrame(*screen()->psdField());
    // The button shows both its red background and its white title pixels.
    EXPECT_TRUE(empty.shows(button, 0xee5f50));
    EXPECT_TRUE(empty.shows(button, 0xffffff));
    EXPECT_TRUE(empty.showsDetail(Driver::windowFrame(*logo())));

    driver.typeInto(screen()->amountField(), "13800000000");
    driver.typeInto(screen()->psdField(), "123456");
    EXPECT_FALSE(driver.snapshot("login_screen_filled").empty());
    const PixelProbe filled(driver.render());
    // Typing changes the pixels of both fields but not of the button.
    EXPECT_FALSE(filled.sameAs(account, empty));
    EXPECT_FALSE(filled.sameAs(password, empty));
    EXPECT_TRUE(filled.sameAs(button, empty));

    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_FALSE(driver.snapshot("login_screen_waiting").empty());
    const auto hud = ProgressHUD::HUDForView(screen()->view());
    ASSERT_TRUE(hud);
    // The overlay's region differs from the filled screen once the login is waiting.
    EXPECT_FALSE(PixelProbe(driver.render()).sameAs(Driver::windowFrame(*hud), filled));

    service().answer(loginAnswer(100000, "登录成功"));
    driver.advance(0.5);
    EXPECT_FALSE(driver.snapshot("login_screen_tip").empty());
    const auto tip = driver.findByText("登录成功!");
    ASSERT_TRUE(tip);
    const PixelProbe tipped(driver.render());
    EXPECT_TRUE(tipped.shows(Driver::windowFrame(*tip), 0x0d0d0d));  // the tip's dark box behind its text
    EXPECT_TRUE(tipped.shows(Driver::windowFrame(*tip), 0xf8f8f8));  // its light text

    // A taller screen: the lengths scale with its height.
    launch(0, {375, 667}, std::string("13800000000"));
    EXPECT_FALSE(driver.snapshot("login_screen_375x667").empty());
    const PixelProbe taller(driver.render());
    EXPECT_TRUE(taller.shows(Driver::windowFrame(*loginButton()), 0xee5f50));
    EXPECT_TRUE(taller.showsDetail(Driver::windowFrame(*logo())));
    EXPECT_TRUE(taller.showsDetail(Driver::windowFrame(*screen()->amountField())));  // the remembered account
}
