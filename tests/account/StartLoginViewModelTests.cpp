// The login view model: what reaches its content and error signals for each kind of answer (a login model, a
// value that is not one, a transport failure), what it passes to the service, and that its requests end with it.
// The last tests take the whole road to the stand-in server.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ServerMessage.h"
#include "common/ZPWLoginModel.h"
#include "account/ZPWStartLoginViewModel.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/mapping/Conversion.h"
#include "tests/account/ScriptedLoginService.h"
#include "tests/support/AppTestFixture.h"

using platform::RunLoop;
using platform::Value;
using platform::signals::Disposable;

namespace {

using testsupport::loginAnswer;
using testsupport::ScriptedLoginService;

// What the view model announced.
struct Announcements {
    int contents = 0;
    std::vector<std::optional<platform::Error>> errors;

    // Subscribes to both signals at construction, so only announcements made after this object
    // exists are counted. The lambdas capture this, which is why copying is deleted below.
    explicit Announcements(const ZPWStartLoginViewModel& viewModel) {
        // The payload is only checked for null inside the subscriber, never stored, so contents is
        // a plain count.
        subscriptions.push_back(viewModel.updatedContentSignal().subscribe([this](const Value& value) {
            EXPECT_TRUE(value.isNull());  // the login announces with none, no tag
            ++contents;
        }));
        // Each error announcement is kept in order. An empty optional means the view model ended
        // without an error object, which the tests tell apart from a refusal or a transport error.
        subscriptions.push_back(viewModel.errorSignal().subscribe(
            [this](const std::optional<platform::Error>& e) { errors.push_back(e); }));
    }
    // Disposing every subscription keeps the signals from calling into a destroyed Announcements.
    // This matters in the server fixture, where each login re-emplaces the optional and destroys
    // the previous one.
    ~Announcements() {
        for (const auto& s : subscriptions) s.dispose();
    }
    // A copy would point its subscribers' captured this at the original's counters while holding
    // duplicate disposal tokens.
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

private:
    std::vector<Disposable> subscriptions;
};

// Built fresh on each call, so tests can compare what the service received against an equal
// dictionary by value.
Value loginParams() {
    return Value(Value::Dictionary{{"mobile", Value("13800000000")}, {"passwd", Value("1")}, {"role", Value(2)}});
}

// Each Fixture replaces the view model's own service with a scripted one before any request.
// Answers are then fed by hand through service->answer or service->fail, in the order the test
// chooses.
struct Fixture {
    std::shared_ptr<ZPWStartLoginViewModel> viewModel = ZPWStartLoginViewModel::initWithType(0);
    std::shared_ptr<ScriptedLoginService> service = std::make_shared<ScriptedLoginService>();
    Fixture() { viewModel->setLoginService(service); }
};

}  // namespace

// Zero, positive and negative types all come back unchanged from sType. A service already exists
// before any setLoginService call, and no login model is held yet.
TEST(StartLoginViewModel, InitWithTypeKeepsTheTypeAndMakesItsOwnService) {
    for (const std::int64_t type : {0, 1, 2, -1}) {
        auto viewModel = ZPWStartLoginViewModel::initWithType(type);
        EXPECT_EQ(viewModel->sType(), type);
        EXPECT_TRUE(viewModel->loginService());
        EXPECT_FALSE(viewModel->loginModel());
        EXPECT_TRUE(viewModel->autoDispose());
    }
}

// Two requests with opposite remember flags. The scripted service records each call as a
// parameters and flag pair. Each request adds one entry to the dispose array, so two requests give
// size 2.
TEST(StartLoginViewModel, PassesParametersAndRememberFlagToTheServiceAndKeepsTheSubscription) {
    Fixture f;
    f.viewModel->requestLogin(loginParams(), false);
    f.viewModel->requestLogin(loginParams(), true);
    ASSERT_EQ(f.service->state->calls.size(), 2u);
    EXPECT_EQ(f.service->state->calls[0].first, loginParams());
    EXPECT_FALSE(f.service->state->calls[0].second);
    EXPECT_TRUE(f.service->state->calls[1].second);
    EXPECT_EQ(f.viewModel->getDisposeArray().size(), 2u);
}

// The extra subscriber reads loginModel at the moment of announcement, so a non-null result proves
// the model is stored before the signal fires.
TEST(StartLoginViewModel, ASuccessIsStoredThenAnnounced) {
    Fixture f;
    Announcements seen(*f.viewModel);
    std::shared_ptr<ZPWLoginModel> storedWhenAnnounced;
    f.viewModel->updatedContentSignal().subscribe(
        [&](const Value&) { storedWhenAnnounced = f.viewModel->loginModel(); });
    f.viewModel->requestLogin(loginParams(), true);
    const Value answer = loginAnswer(100000, "m");
    f.service->answer(answer);
    EXPECT_EQ(seen.contents, 1);
    EXPECT_TRUE(seen.errors.empty());
    ASSERT_TRUE(storedWhenAnnounced);
    // Compares pointers, so the view model must keep the very object carried inside the answer
    // value.
    EXPECT_EQ(storedWhenAnnounced, answer.objectAs<ZPWLoginModel>());
}

TEST(StartLoginViewModel, ARefusalGoesToTheErrorSignalWithTheServersMessage) {
    // Two non-success codes. Each must produce exactly one refusal error carrying the server's
    // message text, no content announcement and no stored model.
    for (const int code : {100001, 200101}) {
        Fixture f;
        Announcements seen(*f.viewModel);
        f.viewModel->requestLogin(loginParams(), true);
        f.service->answer(loginAnswer(code, "m"));
        EXPECT_EQ(seen.contents, 0) << code;
        ASSERT_EQ(seen.errors.size(), 1u) << code;
        EXPECT_TRUE(ServerMessage::isRefusal(seen.errors[0])) << code;
        EXPECT_EQ(ServerMessage::failureText(seen.errors[0]), "m") << code;
        EXPECT_FALSE(f.viewModel->loginModel()) << code;
    }
}

// A first successful answer stores a model and makes contents 1. Each value then answers a second
// request, which must add only an error and leave that model in place.
TEST(StartLoginViewModel, AnswerThatIsNotALoginModelEndsOnTheErrorSignalWithNone) {
    // What the client makes of null, an array, a text or an empty body, and a stray model-less value.
    const std::vector<Value> values = {BaseModel::emptyDictionary(), Value(), Value("text"),
                                       Value(Value::Array{Value(1)})};
    for (const auto& value : values) {
        Fixture f;
        Announcements seen(*f.viewModel);
        f.viewModel->requestLogin(loginParams(), true);
        f.service->answer(loginAnswer(100000, "first"));
        const auto first = f.viewModel->loginModel();
        f.viewModel->requestLogin(loginParams(), true);
        f.service->answer(value);
        EXPECT_EQ(seen.contents, 1) << value.toJsonText();
        ASSERT_EQ(seen.errors.size(), 1u) << value.toJsonText();
        // Empty optional: the failure is reported with no error object at all.
        EXPECT_FALSE(seen.errors[0]) << value.toJsonText();
        EXPECT_EQ(f.viewModel->loginModel(), first);  // the last login answer stays
    }
}

// The error is compared whole and by its description, so the view model must pass the transport
// error through unchanged.
TEST(StartLoginViewModel, TransportFailureIsForwardedOnTheErrorSignal) {
    Fixture f;
    Announcements seen(*f.viewModel);
    f.viewModel->requestLogin(loginParams(), true);
    const platform::Error error("NSURLErrorDomain", -1001, "timed out");
    f.service->fail(error);
    EXPECT_EQ(seen.contents, 0);
    ASSERT_EQ(seen.errors.size(), 1u);
    ASSERT_TRUE(seen.errors[0]);
    EXPECT_EQ(*seen.errors[0], error);
    EXPECT_EQ(seen.errors[0]->localizedDescription, "timed out");
    EXPECT_FALSE(f.viewModel->loginModel());
}

// The test drops its own pointer to the service, so only the view model holds it. Leaving the
// scope destroys the view model, which must cancel the request exactly once.
TEST(StartLoginViewModel, ReleasingTheViewModelCancelsTheRequestInFlight) {
    auto service = std::make_shared<ScriptedLoginService>();
    // The state is shared with the service and held separately, so the cancel count can still be
    // read after both are gone.
    auto state = service->state;
    {
        auto viewModel = ZPWStartLoginViewModel::initWithType(0);
        viewModel->setLoginService(service);
        viewModel->requestLogin(loginParams(), true);
        service.reset();
        // Still zero here: cancellation must come from releasing the view model, not from the test
        // dropping its service pointer.
        EXPECT_EQ(state->cancelled, 0);
    }
    EXPECT_EQ(state->cancelled, 1);
    // An answer after the release reaches nobody.
    state->pending->sendNext(ScriptedLoginService::typed(loginAnswer(100000, "late")));
}

// --- Against the stand-in server ------------------------------------------------------------------------------

namespace {

// Each login re-creates the Announcements, so the counts always describe only the latest request.
class StartLoginViewModelServerTest : public testsupport::AppTestFixture {
protected:
    // Sends one login and runs the main loop until the view model announces something.
    void login(const char* passwd, bool isSaveInfo) {
        seen.emplace(*viewModel);
        viewModel->requestLogin(testsupport::loginParams("13800000000", passwd), isSaveInfo);
        // Stops as soon as any content or error arrives, or after 15 seconds. A timeout leaves the
        // counts at zero, and the assertions that follow then fail.
        RunLoop::main().runUntil([&] { return seen->contents + seen->errors.size() > 0; }, 15.0);
    }

    // No setLoginService here, so requests go through the service that initWithType creates.
    std::shared_ptr<ZPWStartLoginViewModel> viewModel = ZPWStartLoginViewModel::initWithType(0);
    std::optional<Announcements> seen;
};

}  // namespace

// A different account is saved first, so reading back the login's account at the end shows that
// this login overwrote it.
TEST_F(StartLoginViewModelServerTest, SuccessfulLoginIsStoredBeforeItIsAnnounced) {
    auto& store = ZPWUserInfoManagerShared::sharedInstance();
    store.loginSaveAmount(std::string("13900000000"));
    bool storedFirst = false;
    // checkUserIsLogin is read inside the announcement, so true proves the session was saved
    // before the content signal fired.
    viewModel->updatedContentSignal().subscribe([&](const Value&) { storedFirst = store.checkUserIsLogin(); });
    login("123456", true);
    ASSERT_EQ(seen->contents, 1);
    EXPECT_TRUE(storedFirst);
    // The code field is read through Conversion::integerValue, so it compares the same whatever
    // JSON form it arrived in.
    EXPECT_EQ(platform::mapping::Conversion::integerValue(viewModel->loginModel()->code), 100000);
    EXPECT_EQ(store.readAmount(), "13800000000");
}

TEST_F(StartLoginViewModelServerTest, RefusedLoginGoesToTheErrorSignalWithTheServersMessage) {
    // The server refuses this password. The expected text is the server's refusal message,
    // compared exactly as sent.
    login("654321", true);
    EXPECT_EQ(seen->contents, 0);
    ASSERT_EQ(seen->errors.size(), 1u);
    EXPECT_TRUE(ServerMessage::isRefusal(seen->errors[0]));
    EXPECT_EQ(ServerMessage::failureText(seen->errors[0]), "帐号或密码错误");
    EXPECT_FALSE(viewModel->loginModel());
    // A refusal must leave no saved session behind.
    EXPECT_FALSE(ZPWUserInfoManagerShared::sharedInstance().checkUserIsLogin());
}

TEST_F(StartLoginViewModelServerTest, AnswersThatAreNotJsonObjectsEndOnTheErrorSignalWithNone) {
    for (const auto& failure : {server::Failure::nullBody(), server::Failure::arrayBody(),
                                server::Failure::textBody(), server::Failure::emptyBody()}) {
        // The failure is installed on the login path before each login. The helper re-creates the
        // Announcements each time, so each kind starts from zero counts.
        server.setFailure("user/login", failure);
        login("123456", true);
        // failure.kind is cast to int only to label the assertion message.
        EXPECT_EQ(seen->contents, 0) << static_cast<int>(failure.kind);
        ASSERT_EQ(seen->errors.size(), 1u) << static_cast<int>(failure.kind);
        EXPECT_FALSE(seen->errors[0]) << static_cast<int>(failure.kind);
    }
    // None of the four malformed bodies may leave a saved session.
    EXPECT_FALSE(ZPWUserInfoManagerShared::sharedInstance().checkUserIsLogin());
}

TEST_F(StartLoginViewModelServerTest, ServerErrorEndsOnTheErrorSignalWithTheTransportError) {
    server.setFailure("user/login", server::Failure::serverError());
    login("123456", true);
    EXPECT_EQ(seen->contents, 0);
    ASSERT_EQ(seen->errors.size(), 1u);
    // Unlike the malformed bodies above, which end with an empty optional, a server error must
    // arrive as an actual error object.
    EXPECT_TRUE(seen->errors[0]);
}
