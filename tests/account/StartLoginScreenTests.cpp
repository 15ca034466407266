// The login screen driven through the test driver with a scripted login service: the layout on several screen
// heights, colours and fonts, the remembered account, the input alerts, what is sent, the overlay and the tips for
// every outcome, the delayed tab bar, the keyboard and the back action. Snapshots for people to look at.

#include <gtest/gtest.h>

#include <cmath>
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
    explicit TabBarStandIn(std::int64_t type) : type(type) {}
    std::int64_t type;
};

// The login screen pushed without animation over an empty first screen, as the root screen does.
class TestApp : public platform::ApplicationDelegate {
public:
    std::int64_t sType = 0;
    std::shared_ptr<ScriptedLoginService> service = std::make_shared<ScriptedLoginService>();
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<ZPWStartLoginViewController> screen;

    bool didFinishLaunching(platform::Application&, const Value::Dictionary&) override {
        window = std::make_shared<Window>();
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        screen = std::make_shared<ZPWStartLoginViewController>();
        auto viewModel = ZPWStartLoginViewModel::initWithType(sType);
        viewModel->setLoginService(service);
        screen->setViewModel(viewModel);
        navigation->pushViewController(screen, false);
        return true;
    }
};

::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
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
                if (remembered) ZPWUserInfoManagerShared::sharedInstance().loginSaveAmount(remembered);
            }));
        driver.runPending();
        screen()->view()->window()->layoutIfNeeded();
    }

    TestApp& app() { return *driver.delegateAs<TestApp>(); }
    std::shared_ptr<ZPWStartLoginViewController> screen() { return app().screen; }
    ScriptedLoginService& service() { return *app().service; }
    // The screen's own subviews after the bar, in the order they are added.
    std::shared_ptr<ImageView> logo() { return std::dynamic_pointer_cast<ImageView>(screen()->view()->subviews()[1]); }
    std::shared_ptr<ZPWCheckBoxButton> checkBox() { return driver.findAll<ZPWCheckBoxButton>().at(0); }
    std::shared_ptr<Button> loginButton() {
        for (const auto& view : screen()->view()->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(view); button && !button->isKindOf<ZPWCheckBoxButton>())
                return button;
        return nullptr;
    }
    bool overlayShown() { return ProgressHUD::HUDForView(screen()->view()) != nullptr; }
    // Fills both fields and taps "登录".
    void submit(const std::string& account, const std::string& password) {
        screen()->amountField()->setText(account);
        screen()->psdField()->setText(password);
        ASSERT_TRUE(driver.tap(loginButton()));
    }

    Driver driver;
};

}  // namespace

// --- Layout and look ------------------------------------------------------------------------------------------

class StartLoginLayoutTest : public StartLoginScreenTest, public ::testing::WithParamInterface<Size> {};

TEST_P(StartLoginLayoutTest, ElementsSitWhereTheLayoutTablePutsThemForTheScreenHeight) {
    const Size size = GetParam();
    launch(0, size);
    const double W = size.width, H = size.height;
    auto s = [H](double n) { return H * n / 568.0; };

    const double logoTop = 65 + s(50);
    EXPECT_TRUE(near(Driver::windowFrame(*logo()), {(W - 80) / 2, logoTop, 80 * H / 568, 80 * H / 568}));
    const double panelTop = logoTop + 80 * H / 568 + s(50);
    const auto panel = screen()->textBackView();
    EXPECT_TRUE(near(Driver::windowFrame(*panel), {0, panelTop, W, s(80)}));

    const auto& inPanel = panel->subviews();
    ASSERT_EQ(inPanel.size(), 7u);
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[0]), {0, panelTop, W, 0.5}));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[1]), {35, panelTop + s(40) - 0.25, W - 70, 0.5}));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[2]), {0, panelTop + s(80) - 0.5, W, 0.5}));
    const double accountY = panelTop + s(40) - s(20);
    const double passwordY = panelTop + s(40) + s(20);
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[3]), {35, accountY - s(13) / 2, 14, s(13)}));
    EXPECT_EQ(inPanel[4], screen()->amountField());
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[4]), {59, accountY - s(20), W - 10 - 59, s(40)}));
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[5]), {35, passwordY - s(13) / 2, 14, s(13)}));
    EXPECT_EQ(inPanel[6], screen()->psdField());
    EXPECT_TRUE(near(Driver::windowFrame(*inPanel[6]), {59, passwordY - s(20), W - 10 - 59, s(40)}));

    const double boxTop = panelTop + s(80) + s(12.25);
    EXPECT_TRUE(near(Driver::windowFrame(*checkBox()), {35, boxTop, 80, s(10)}));
    EXPECT_TRUE(near(Driver::windowFrame(*loginButton()), {35, boxTop + s(10) + s(20), W - 35 - 45, s(32)}));
    EXPECT_DOUBLE_EQ(checkBox()->titleLabel()->font().size(), s(10));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, StartLoginLayoutTest,
                         ::testing::Values(Size{320, 568}, Size{320, 480}, Size{375, 667}, Size{414, 736}));

TEST_F(StartLoginScreenTest, ColoursImagesFontsAndTextsAreThoseOfTheLoginScreen) {
    launch();
    auto bar = screen()->navigationBarView();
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
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameColor(panel->subviews()[i]->backgroundColor(), 0xcecece)) << i;
    EXPECT_EQ(std::dynamic_pointer_cast<ImageView>(panel->subviews()[3])->image()->name(), "login_icon_01");
    EXPECT_EQ(std::dynamic_pointer_cast<ImageView>(panel->subviews()[5])->image()->name(), "login_icon_02");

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
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 4);
    EXPECT_TRUE(button->masksToBounds());
}

TEST_F(StartLoginScreenTest, FactoriesMakeTheBasicButtonAndField) {
    launch();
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
    launch(0, {320, 568}, std::string("13912345678"));
    EXPECT_EQ(screen()->amountField()->text(), "13912345678");
    EXPECT_TRUE(driver.isShowing("13912345678"));
    launch(0, {320, 568}, std::string(""));
    EXPECT_EQ(screen()->amountField()->text(), "");
    EXPECT_TRUE(driver.isShowing("账号"));
    launch();
    EXPECT_EQ(screen()->amountField()->text(), "");
}

// --- Input and request ----------------------------------------------------------------------------------------

TEST_F(StartLoginScreenTest, EmptyAccountThenEmptyPasswordAlertAndNothingIsSent) {
    launch();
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
    ASSERT_TRUE(driver.tapAlertButton(0));
    // Only the password filled: the account alert again.
    screen()->amountField()->setText("");
    screen()->psdField()->setText("123456");
    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_EQ(driver.alertTexts().at(1), "账号不能为空！");
    ASSERT_TRUE(driver.tapAlertButton(0));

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
    EXPECT_FALSE(ProgressHUD::HUDForView(screen()->view())->labelText().value_or("").size());
    EXPECT_FALSE(driver.topAlert());

    // The box cleared by a tap: the flag follows it, and back again.
    service().answer(loginAnswer(100001, "帐号或密码错误"));
    driver.advance(3);
    ASSERT_TRUE(driver.tap(checkBox()));
    EXPECT_FALSE(screen()->isSaveInfo());
    ASSERT_TRUE(driver.tap(loginButton()));
    ASSERT_EQ(service().state->calls.size(), 2u);
    EXPECT_FALSE(service().state->calls[1].second);
    service().answer(loginAnswer(100001, "帐号或密码错误"));
    driver.advance(3);
    ASSERT_TRUE(driver.tap(checkBox()));
    EXPECT_TRUE(screen()->isSaveInfo());
}

// --- Outcomes -------------------------------------------------------------------------------------------------

TEST_F(StartLoginScreenTest, SuccessShowsTheTipAndInstallsTheTabBarOfTheTypeAfterOnePointOneSeconds) {
    for (const std::int64_t type : {0, 1}) {
        launch(type);
        auto window = driver.keyWindow();
        const auto navigation = app().navigation;
        submit("13800000000", "123456");
        service().answer(loginAnswer(100000, "登录成功"));
        driver.advance(0.4);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(driver.isShowing("登录成功!"));
        EXPECT_FALSE(driver.isShowing("登录成功"));  // the server's text is not the tip
        driver.advance(0.65);  // 1.05 s after the answer
        EXPECT_EQ(window->rootViewController(), navigation) << type;
        driver.advance(0.1);  // 1.15 s
        auto tabBar = std::dynamic_pointer_cast<TabBarStandIn>(window->rootViewController());
        ASSERT_TRUE(tabBar) << type;
        EXPECT_EQ(tabBar->type, type);
        EXPECT_FALSE(screen()->view()->window());
    }
}

TEST_F(StartLoginScreenTest, SuccessWithAnotherTypeShowsTheTipAndTheScreenStays) {
    launch(2);
    submit("13800000000", "123456");
    service().answer(loginAnswer(100000, "登录成功"));
    driver.runPending();
    EXPECT_TRUE(driver.isShowing("登录成功!"));
    driver.advance(3);
    EXPECT_EQ(driver.keyWindow()->rootViewController(), app().navigation);
    EXPECT_EQ(driver.topViewController(), screen());
}

TEST_F(StartLoginScreenTest, RefusalShowsTheServersMessageAndKeepsTheScreen) {
    launch();
    submit("13800000000", "654321");
    service().answer(loginAnswer(100003, "帐号或密码错误"));
    driver.advance(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(driver.isShowing("帐号或密码错误"));
    driver.advance(3);
    EXPECT_FALSE(driver.isShowing("帐号或密码错误"));
    EXPECT_EQ(driver.topViewController(), screen());
    EXPECT_EQ(screen()->psdField()->text(), "654321");
}

TEST_F(StartLoginScreenTest, TransportFailureAndAnswersThatAreNoLoginHideTheOverlayAndShowTheBusyTip) {
    enum class Outcome { TransportFailure, EmptyDictionary, Null };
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
    const Rect logoFrame = Driver::windowFrame(*logo());
    // On the logo, on the panel beside the icons, and on the screen's plain background.
    const std::vector<Point> outside = {
        {logoFrame.x() + logoFrame.width() / 2, logoFrame.y() + logoFrame.height() / 2},
        {10, panelFrame.y() + panelFrame.height() / 2},
        {300, panelFrame.y() - 10},
    };
    for (const auto& field : {screen()->amountField(), screen()->psdField()}) {
        for (const auto& point : outside) {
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
    ASSERT_TRUE(driver.tap(screen()->psdField()));
    EXPECT_TRUE(screen()->psdField()->isFirstResponder());
}

TEST_F(StartLoginScreenTest, BackActionPopsToTheRootAnimated) {
    launch();
    const auto root = app().navigation->viewControllers().front();
    screen()->leftButtonClick();
    driver.advance(1);
    EXPECT_EQ(app().navigation->viewControllers().size(), 1u);
    EXPECT_EQ(driver.topViewController(), root);
}

TEST_F(StartLoginScreenTest, WithoutARegisteredTabBarMakerSuccessLeavesTheScreen) {
    launch();
    ZPWStartLoginViewController::setTabBarFactory(nullptr);
    submit("13800000000", "123456");
    service().answer(loginAnswer(100000, "登录成功"));
    driver.advance(3);
    EXPECT_EQ(driver.topViewController(), screen());
}

// --- Snapshots ------------------------------------------------------------------------------------------------

TEST_F(StartLoginScreenTest, SnapshotsOfTheEmptyFilledAndTippedScreen) {
    launch();
    EXPECT_FALSE(driver.snapshot("login_screen_empty").empty());
    driver.typeInto(screen()->amountField(), "13800000000");
    driver.typeInto(screen()->psdField(), "123456");
    EXPECT_FALSE(driver.snapshot("login_screen_filled").empty());
    ASSERT_TRUE(driver.tap(loginButton()));
    EXPECT_FALSE(driver.snapshot("login_screen_waiting").empty());
    service().answer(loginAnswer(100000, "登录成功"));
    driver.advance(0.5);
    EXPECT_FALSE(driver.snapshot("login_screen_tip").empty());
    // A taller screen: the lengths scale with its height.
    launch(0, {375, 667}, std::string("13800000000"));
    EXPECT_FALSE(driver.snapshot("login_screen_375x667").empty());
}
