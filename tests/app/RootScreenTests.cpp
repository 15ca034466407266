// The version check from client to screen, the update alert, the push decision, the edge-drag veto and the
// welcome layout of the root screen.

#include "TestHost.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/ZPWLoginModel.h"
#include "app/ScriptRunner.h"
#include "app/ZPWRootClient.h"
#include "app/ZPWRootModel.h"
#include "app/ZPWRootService.h"
#include "app/ZPWRootViewController.h"
#include "app/ZPWRootViewModel.h"
#include "app/ZPWTableBarController.h"
#include "common/AnswerEnvelope.h"
#include "common/AppConfig.h"
#include "common/ServerMessage.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "server/StandInServer.h"

#include <gtest/gtest.h>

using namespace platform::ui;
using apptest::HostDelegate;
using platform::Value;
using platform::testing::Driver;

namespace {

// Whether the screen on top is the main tab bar or one of its tabs.
bool showsTabBar(const Driver& driver) {
    // The check passes for the tab bar itself and for any screen whose tab bar controller is a
    // ZPWTableBarController, so a tab selected inside the tab bar still counts.
    const auto top = driver.topViewController();
    return top && (top->isKindOf<ZPWTableBarController>() || std::dynamic_pointer_cast<ZPWTableBarController>(top->tabBarController()));
}

// Text that does not parse becomes a null Value rather than a failure, so a case can feed an
// unreadable body on purpose.
Value parse(const char* json) { return Value::parseJson(json).value_or(Value()); }

// Builds the envelope the client maps: code and message at the top, the version details under
// resultCode. When update is nullopt the key is left out entirely, which is not the same case as
// an empty string.
Value versionAnswer(const Value& code, const std::optional<std::string>& update, const std::string& path = "http://127.0.0.1/u.html") {
    Value::Dictionary result{{"path", Value(path)}, {"update_log", Value("1. 新功能")}, {"size", Value("12.6")},
                             {"versionCode", Value(3)}, {"versionName", Value("1.1.0")}};
    if (update) result["update"] = Value(*update);
    return Value(Value::Dictionary{{"code", code}, {"message", Value("成功")}, {"resultCode", Value(result)}});
}

// A service that answers the version check with a canned value (mapped like the client does) or error.
class CannedRootService : public ZPWRootService {
public:
    std::optional<Value> answer;
    std::optional<platform::Error> error;
    int requests = 0;
    Value lastParams;
    // An error, when set, wins over the answer. A set answer goes through AnswerEnvelope::model as
    // the client's mapping would, and no answer at all becomes an unusable answer. Either way the
    // result is deferred, so nothing arrives before the run loop turns.
    AnswerSignal<ZPWRootModel> serviceCheckVersion(const Value& params) override {
        ++requests;
        lastParams = params;
        if (error) return apptest::deferredError<Answer<ZPWRootModel>>(*error);
        return apptest::deferredValue(answer ? AnswerEnvelope::model<ZPWRootModel>(*answer)
                                             : Answer<ZPWRootModel>::unusable("no answer"));
    }
};

// Status defaults to 1; the welcome-layout test relies on this token to let its first button open
// the tab bar.
void storeToken(int status = 1) {
    ZPWLoginModel model;
    model.code = 100000;
    model.accessToken = "token-1";
    model.userId = "10001";
    model.status = status;
    ZPWUserInfoManagerShared::sharedInstance().loginSuccessfulSaveData(model);
}

// The root screen inside a navigation controller with a hidden bar, as the delegate installs it.
class RootScreenTest : public ::testing::Test {
protected:
    // Each call rebuilds the root screen and its navigation controller, so tests that loop
    // relaunch with a fresh service. The token is stored from the second callback only when
    // withToken is set, and runPending lets the deferred version answer and the push that follows
    // it finish before the test looks.
    void launch(std::shared_ptr<CannedRootService> service, bool withToken = false, bool withViewModel = true) {
        service_ = std::move(service);
        driver.launch(
            [this, withViewModel] {
                return std::make_shared<HostDelegate>([this, withViewModel] {
                    root = std::make_shared<ZPWRootViewController>();
                    auto navigation = std::make_shared<NavigationController>(root);
                    if (withViewModel) {
                        auto viewModel = std::make_shared<ZPWRootViewModel>();
                        // A null service leaves the view model's own service in place.
                        if (service_) viewModel->setRootService(service_);
                        root->setViewModel(viewModel);
                    }
                    navigation->setNavigationBarHidden(true);
                    return navigation;
                });
            },
            [withToken] {
                if (withToken) storeToken();
            });
        driver.runPending();
    }
    // Builds a service that hands back this value on every request and never fails.
    std::shared_ptr<CannedRootService> answering(const Value& answer) {
        auto service = std::make_shared<CannedRootService>();
        service->answer = answer;
        return service;
    }
    std::shared_ptr<NavigationController> rootNavigation() const {
        return std::dynamic_pointer_cast<NavigationController>(driver.keyWindow()->rootViewController());
    }

    Driver driver;
    // Replaced by the factory on every launch, so it always points at the latest root screen.
    std::shared_ptr<ZPWRootViewController> root;
    std::shared_ptr<CannedRootService> service_;
};

}  // namespace

// --- Model and client --------------------------------------------------------------------------------------------

TEST(RootModelTest, VersionAnswerFillsEveryFieldFromItsKey) {
    // The size arrives as the text "12.6" and is checked as the number 12.6, and versionCode
    // arrives as a number, so the mapper converts the field types as well as copying them.
    const auto model = platform::mapping::ModelMapper::make<ZPWRootModel>(parse(
        R"({"code":100000,"message":"成功","resultCode":{"path":"http://h/u","size":"12.6","update":"YES",
            "update_log":"log","versionCode":3,"versionName":"1.1.0"}})"));
    EXPECT_EQ(model->code, 100000);
    EXPECT_EQ(model->message, "成功");
    EXPECT_EQ(model->path, "http://h/u");
    EXPECT_EQ(model->size, 12.6);
    EXPECT_EQ(model->update, "YES");
    EXPECT_EQ(model->update_log, "log");
    EXPECT_EQ(model->versionCode, 3);
    EXPECT_EQ(model->versionName, "1.1.0");
    EXPECT_TRUE(model->isKindOfClass("BaseViewModel"));
}

// Four bodies come back for the same request: a dictionary, an array, JSON null and plain text.
// Only the dictionary is mapped into a model; the other three still arrive as a value whose
// unusable reason is set, not as an error.
TEST(RootClientTest, SendsTheVersionCheckAndMapsOnlyDictionaryAnswers) {
    platform::EnvironmentScope environment;
    server::StandInServer server;
    ASSERT_TRUE(server.start(0));
    AppConfig::setBusinessBaseUrl(server.baseUrl());

    struct Case {
        std::optional<server::Failure> failure;
        bool model;
    };
    const Case cases[] = {{std::nullopt, true},
                          {server::Failure::arrayBody(), false},
                          {server::Failure::nullBody(), false},
                          {server::Failure::textBody(), false}};
    for (const auto& c : cases) {
        // Clearing both lists on each pass makes the request count exactly 1 and keeps one case's
        // failure from leaking into the next.
        server.clearFailures();
        server.clearRequests();
        if (c.failure) server.setFailure("base/appversion", *c.failure);
        std::optional<Answer<ZPWRootModel>> received;
        bool done = false;
        ZPWRootClient client;
        // The second and third handlers both end the wait, so an error and a normal completion
        // each stop the run loop.
        auto subscription = client.clientRequestCheckVersion(Value(Value::Dictionary{
                                                                 {"versionName", Value("1.0.0")}, {"version", Value(2)}}))
                                .subscribe([&](const Answer<ZPWRootModel>& v) { received = v; }, [&](const platform::Error&) { done = true; },
                                           [&] { done = true; });
        // The wait is capped at 10 seconds, so a request that never finishes fails the ASSERT
        // below instead of hanging.
        platform::RunLoop::main().runUntil([&] { return done; }, 10);
        ASSERT_TRUE(received.has_value());
        if (c.model) {
            const auto* model = received->value();
            ASSERT_TRUE(model);
            EXPECT_EQ((*model)->update, "no");
        } else {
            EXPECT_TRUE(received->unusableReason());
        }
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, "base/appversion");
        EXPECT_EQ(requests[0].param("versionName"), "1.0.0");
        // The integer 2 shows up in the query as the text "2", and the client adds a source
        // parameter of its own.
        EXPECT_EQ(requests[0].param("version"), "2");
        EXPECT_EQ(requests[0].param("source"), "IOS");
    }
}

// --- View model -------------------------------------------------------------------------------------------------

TEST(RootViewModelTest, KeepsAndAnnouncesVersionAnswersDropsOtherValuesForwardsErrors) {
    platform::EnvironmentScope environment;
    struct Case {
        const char* name;
        std::optional<Value> answer;  // before the client's mapping
        std::optional<platform::Error> error;
        bool announced;
        bool refused = false;  // the client's refusal, on the error signal
    };
    // Five answers: a usable model, a model with another code, an array, a null and a transport
    // failure. Only the first is kept and announced. The other code comes back as a refusal on the
    // error signal, the array and null are dropped without any signal, and the failure is passed
    // on with its code.
    const Case cases[] = {
        {"model", versionAnswer(Value(100000), "yes"), std::nullopt, true},
        {"other code", versionAnswer(Value(100001), "yes"), std::nullopt, false, true},
        {"array answer", parse("[1,2]"), std::nullopt, false},
        {"null answer", Value(), std::nullopt, false},
        {"transport failure", std::nullopt, platform::Error("NSURLErrorDomain", -1001, "timed out"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = std::make_shared<CannedRootService>();
        service->answer = c.answer;
        service->error = c.error;
        auto viewModel = std::make_shared<ZPWRootViewModel>();
        viewModel->setRootService(service);
        auto previous = std::make_shared<ZPWRootModel>();
        // A placeholder model set beforehand shows whether the answer replaced it: it stays unless
        // an announcement was made.
        viewModel->setRootModel(previous);
        int announcements = 0;
        std::vector<std::optional<platform::Error>> errors;
        viewModel->updatedContentSignal().subscribe([&](const Value& tag) {
            // The announcement carries a null tag, not the model itself.
            EXPECT_TRUE(tag.isNull());
            ++announcements;
        });
        viewModel->errorSignal().subscribe([&](const std::optional<platform::Error>& e) { errors.push_back(e); });
        viewModel->checkVersion(Value(Value::Dictionary{{"version", Value(2)}}));
        // The request's subscription is kept in the dispose array as soon as checkVersion is
        // called, before any answer.
        EXPECT_EQ(viewModel->getDisposeArray().size(), 1u);
        // A zero-length advance is enough to deliver the service's deferred answer.
        platform::RunLoop::main().advance(0);
        EXPECT_EQ(announcements, c.announced ? 1 : 0);
        EXPECT_EQ(viewModel->rootModel() != previous, c.announced);
        ASSERT_EQ(errors.size(), c.error || c.refused ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(errors[0]->code, -1001);
        }
        if (c.refused) {
            EXPECT_TRUE(ServerMessage::isRefusal(errors[0]));
        }
    }
}

// --- Screen -----------------------------------------------------------------------------------------------------

TEST_F(RootScreenTest, SendsTheVersionCheckWithTheShortVersionAndPushesTheTabBarAtOnceWhenATokenIsStored) {
    auto service = answering(versionAnswer(Value(100000), "no"));
    launch(service, /*withToken=*/true);
    EXPECT_EQ(service->requests, 1);
    // The versionName sent is the bundle's short version string, and version is the integer 2.
    EXPECT_EQ(service->lastParams.find("versionName")->textLenient(), platform::Bundle::main().shortVersionString());
    EXPECT_EQ(service->lastParams.find("version")->integer(), 2);
    auto navigation = rootNavigation();
    // With a token stored, the tab bar is pushed on top of the root screen, giving exactly two
    // controllers with the root at index 0.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->viewControllers()[0], root);
    EXPECT_TRUE(navigation->viewControllers()[1]->isKindOf<ZPWTableBarController>());
    EXPECT_FALSE(navigation->isTransitioning());  // pushed without animation
    // The pushed tab bar is of type 0.
    EXPECT_EQ(std::dynamic_pointer_cast<ZPWTableBarController>(navigation->viewControllers()[1])->eType(), 0);
    EXPECT_EQ(root->view()->backgroundColor(), Color::white());
}

TEST_F(RootScreenTest, UpdateAlertShowsOnlyForCode100000AndUpdateYesInAnyLetterCase) {
    struct Case {
        Value code;
        std::optional<std::string> update;
        bool alert;
    };
    // The code counts as a match whether it is the number 100000 or the text "100000", and update
    // is compared without regard to letter case. "no", the empty string, a missing key, other
    // codes and a null code all show nothing.
    const Case cases[] = {{Value(100000), "YES", true},   {Value(100000), "yes", true},
                          {Value(100000), "Yes", true},   {Value("100000"), "yes", true},
                          {Value(100000), "no", false},   {Value(100000), "", false},
                          {Value(100000), std::nullopt, false}, {Value(100001), "yes", false},
                          {Value(200101), "yes", false},  {Value(), "yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toJsonText() + " " + c.update.value_or("(none)"));
        launch(answering(versionAnswer(c.code, c.update)), true);
        auto pushed = driver.topViewController();
        // The alert comes after the push, so the clock is moved a tenth of a second before
        // checking.
        driver.advance(0.1);
        if (!c.alert) {
            EXPECT_EQ(driver.topAlert(), nullptr);
            // A case that shows no alert shows no tip either.
            EXPECT_FALSE(ScriptRunner::currentTipText());
            continue;
        }
        // In order: the title, the update log taken from the answer, the dismiss button and the
        // update button.
        EXPECT_EQ(driver.alertTexts(),
                  (std::vector<std::string>{"发现新版本", "1. 新功能", "稍后再说", "现在更新"}));
        EXPECT_EQ(driver.topViewController(), pushed);  // shown over the pushed screen
    }
}

// Runs two launches, one per button. Each needs a fresh alert because either button closes it.
TEST_F(RootScreenTest, UpdateNowOpensThePathAndLaterOnlyClosesTheAlert) {
    launch(answering(versionAnswer(Value(100000), "YES", "http://127.0.0.1:1/update.html")), true);
    driver.advance(0.1);
    ASSERT_TRUE(driver.tapAlertButton("稍后再说"));
    EXPECT_EQ(driver.topAlert(), nullptr);
    // The dismiss button opens nothing at all.
    EXPECT_TRUE(driver.openedURLs().empty());

    launch(answering(versionAnswer(Value(100000), "YES", "http://127.0.0.1:1/update.html")), true);
    driver.advance(0.1);
    ASSERT_TRUE(driver.tapAlertButton("现在更新"));
    EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{"http://127.0.0.1:1/update.html"});
    EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(RootScreenTest, UpdateIsOfferedOnlyForAnHttpOrHttpsAddress) {
    struct Case {
        const char* path;
        bool offered;
    };
    // Only an http or https address with a host is offered, and the scheme is matched in any case.
    // Other schemes, a missing host, a leading space, a space or a CR LF inside the address, and
    // relative paths are all refused before any alert appears.
    const Case cases[] = {
        {"http://127.0.0.1/u.html", true},  {"HTTPS://example.test/app?v=2", true},
        {"", false},                        {"javascript:alert(1)", false},
        {"JavaScript://%0aalert(1)", false}, {"file:///etc/passwd", false},
        {"tel://10086", false},             {"ftp://example.test/app", false},
        {"http://", false},                 {"http:///u.html", false},
        {"http:u.html", false},             {" http://example.test/", false},
        {"http://example.test/a b", false}, {"http://example.test/\r\nX: y", false},
        {"data:text/html,<b>x</b>", false}, {"u.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        launch(answering(versionAnswer(Value(100000), "yes", c.path)), true);
        driver.advance(0.1);
        if (!c.offered) {
            EXPECT_EQ(driver.topAlert(), nullptr);
            continue;
        }
        // Button 1 is the update button; index 0 is the dismiss button, as the alert texts above
        // are ordered.
        ASSERT_TRUE(driver.tapAlertButton(1));
        EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{c.path});
    }
}

TEST_F(RootScreenTest, UpdateNowStillOpensThePathAfterTheRootScreenWasReplaced) {
    launch(answering(versionAnswer(Value(100000), "yes", "http://127.0.0.1:1/u.html")), true);
    driver.advance(0.1);
    std::weak_ptr<ZPWRootViewController> weakRoot = root;
    // Dropping the fixture's reference, and then swapping the window root below, leaves nothing
    // else holding the root screen; the expired weak pointer proves it was destroyed.
    root.reset();
    // A login makes a new tab bar the window's root: the root screen goes away while the alert stays.
    driver.keyWindow()->setRootViewController(ZPWTableBarController::initTabBarType(0));
    driver.runPending();
    EXPECT_TRUE(weakRoot.expired());
    // The update button still opens the address, so what the alert needs is held by the alert and
    // not by the root screen.
    ASSERT_TRUE(driver.tapAlertButton(1));
    EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{"http://127.0.0.1:1/u.html"});
}

TEST_F(RootScreenTest, FailedOrUnusableVersionChecksShowNothing) {
    // The error code and domain here are only used to make the service fail.
    auto failing = std::make_shared<CannedRootService>();
    failing->error = platform::Error("NSURLErrorDomain", -1004, "could not connect");
    const std::shared_ptr<CannedRootService> services[] = {failing, answering(parse("[]")), answering(Value()),
                                                           answering(versionAnswer(Value(100001), "yes"))};
    for (const auto& service : services) {
        launch(service, true);
        // The 2.5-second advance gives anything that might show up later time to appear before the
        // checks.
        driver.advance(2.5);
        EXPECT_EQ(driver.topAlert(), nullptr);
        EXPECT_FALSE(ScriptRunner::currentTipText());
        // None of these four outcomes holds back the push: the tab bar is still on top.
        EXPECT_TRUE(showsTabBar(driver));
    }
}

TEST_F(RootScreenTest, WithoutAViewModelNothingIsSentAndTheTabBarIsStillPushed) {
    server::StandInServer server;
    ASSERT_TRUE(server.start(0));
    AppConfig::setBusinessBaseUrl(server.baseUrl());
    // With no view model the screen never asks for the version, yet it still pushes the tab bar
    // because a token is stored.
    launch(nullptr, true, /*withViewModel=*/false);
    driver.waitForNetwork(2);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(showsTabBar(driver));
    EXPECT_EQ(driver.topAlert(), nullptr);
    // The base address is cleared so that later tests do not send requests to this server once it
    // is gone.
    AppConfig::setBusinessBaseUrl("");
}

TEST_F(RootScreenTest, EdgeDragNeverPopsOntoTheRootScreen) {
    launch(answering(versionAnswer(Value(100000), "no")), true);
    auto navigation = rootNavigation();
    auto tabBar = navigation->topViewController();
    // With the tab bar directly above the root screen, the root screen refuses the interactive
    // pop, so the edge swipe leaves two controllers.
    EXPECT_FALSE(root->shouldBeginInteractivePop(*navigation));
    driver.swipeBackFromLeftEdge();
    driver.advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController(), tabBar);

    // A deeper screen still goes back, to the screen the root screen pushed.
    auto detail = std::make_shared<ViewController>();
    navigation->pushViewController(detail, false);
    // Once a third screen is on top, the same question answers yes, and the swipe pops back only
    // as far as the tab bar.
    EXPECT_TRUE(root->shouldBeginInteractivePop(*navigation));
    driver.swipeBackFromLeftEdge();
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController(), tabBar);
}

TEST_F(RootScreenTest, WelcomeLayoutPlacesBackgroundLogoAndThreeButtons) {
    launch(answering(versionAnswer(Value(100000), "no")), true);
    // The welcome layout is built by hand here; these two calls add five subviews in order:
    // background, logo, then three buttons.
    root->createBackgoundView();
    root->createButton();
    const auto& subviews = root->view()->subviews();
    ASSERT_EQ(subviews.size(), 5u);
    // The layout table's numbers, for the 568-point screen the test runs on.
    ASSERT_TRUE(Screen::main().bounds().size == Size(320, 568));
    auto background = std::dynamic_pointer_cast<ImageView>(subviews[0]);
    auto logo = std::dynamic_pointer_cast<ImageView>(subviews[1]);
    ASSERT_TRUE(background && logo);
    EXPECT_EQ(background->image()->name(), "Loading_bg");
    EXPECT_EQ(background->frame(), root->view()->bounds());
    EXPECT_EQ(logo->image()->name(), "Loading_logo");
    // The logo is centred across the width: (320 − 125) / 2 = 97.5.
    EXPECT_EQ(logo->frame(), Rect(97.5, 90, 125, 122));
    const char* titles[] = {"广告发布中心", "商城管理后台", "商家入驻说明"};
    for (int i = 0; i < 3; ++i) {
        auto button = std::dynamic_pointer_cast<Button>(subviews[2 + static_cast<std::size_t>(i)]);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->currentTitle(), titles[i]);
        // Each button is centred as well, (320 − 250) / 2 = 35, and the three stack 50 points
        // apart at y 380, 430 and 480.
        EXPECT_EQ(button->frame(), Rect(35, 380 + 50.0 * i, 250, 40));
        EXPECT_EQ(button->backgroundColor(), Color::white());
        EXPECT_EQ(button->titleColorForState(ControlStateNormal), CommUtls::colorWithHexString("#ee5f50"));
        EXPECT_EQ(button->cornerRadius(), 4);
        EXPECT_TRUE(button->masksToBounds());
        EXPECT_EQ(button->borderWidth(), 1);
        // Exactly one touch-up action per button, so a single tap runs a single handler.
        EXPECT_EQ(button->actionCount(ControlEventTouchUpInside), 1u);
    }

    // "商城管理后台" shows the tip "暂未开通" in the root screen's view.
    std::dynamic_pointer_cast<Button>(subviews[3])->sendActionsForControlEvents(ControlEventTouchUpInside);
    driver.runPending();
    // The tip goes through the shared loading manager, and its view is placed inside the root
    // screen's view rather than the window.
    auto tipView = ZPWLoading::sharedManager().getZPWToolLoadingView();
    EXPECT_EQ(tipView->superview(), root->view());
    EXPECT_EQ(tipView->titleLabel()->text(), "暂未开通");

    // "广告发布中心" with an authorised sign-in makes a new tab bar the window's root.
    std::dynamic_pointer_cast<Button>(subviews[2])->sendActionsForControlEvents(ControlEventTouchUpInside);
    driver.runPending();
    // The first button does not push anything; it replaces the window's root with a new tab bar.
    EXPECT_TRUE(driver.keyWindow()->rootViewController()->isKindOf<ZPWTableBarController>());
}
