/*
 * Drives the account services against the fixture's server and checks, for each request, what it
 * sends and what the login leaves in the stores. Login tests read the shared user-info store and
 * the UserDefaults suites after an answer, and swap in CannedLoginClient where a test needs a
 * fixed decoded answer instead of the server's. The table test signs in first so that
 * token-bearing requests carry a real token, then sends each request alone and matches its verb,
 * path and parameters. Failure tests make the server answer with a server error or with null,
 * array, text or empty bodies, and expect an error or an unusable value with no session stored. A
 * last test maps raw envelopes into the account models directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "account/ZPWCheckLoginStateModel.h"
#include "account/ZPWFeedBackModel.h"
#include "account/ZPWFeedBackService.h"
#include "common/ZPWLoginModel.h"
#include "account/ZPWLoginService.h"
#include "account/ZPWLogoutModel.h"
#include "account/ZPWModifyPsdModel.h"
#include "account/ZPWMyAccountService.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "account/ZPWResetModel.h"
#include "account/ZPWServiceStationModel.h"
#include "common/ZPWAESCryptTool.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/AnswerProbe.h"
#include "tests/support/AppTestFixture.h"

using platform::UserDefaults;
using platform::Value;
using platform::signals::Signal;
using server::Failure;
using testsupport::await;
using testsupport::dict;
using testsupport::loginParams;
using testsupport::isUnusable;
using testsupport::modelOf;
using testsupport::Outcome;
using testsupport::plain;

namespace {

// A login client that answers with a fixed decoded answer.
class CannedLoginClient : public ZPWLoginClient {
public:
    // Holds one answer by value; every login request gets it back, whatever its parameters.
    explicit CannedLoginClient(Value answer) : answer_(std::move(answer)) {}
    AnswerSignal<ZPWLoginModel> clientRequestLogin(const Value&) override {
        // The answer goes through ZPWLoginClient::loginAnswer, so it is judged the same way a
        // server answer would be, and the signal made by just carries only that value.
        return AnswerSignal<ZPWLoginModel>::just(ZPWLoginClient::loginAnswer(answer_));
    }

private:
    Value answer_;
};

// Adds a sign-in helper and a reference to the user-info singleton that both the services and the
// assertions read.
class AccountRequestsTest : public testsupport::AppTestFixture {
protected:
    // Logs the seed account in through the login service, which stores the session, and returns its token.
    std::string signIn() {
        ZPWLoginService service;
        // The outcome is not checked here; a failed login shows up to the caller as an empty
        // token, which the table test rejects with ASSERT_FALSE.
        auto out = await(service.serviceRequestLogin(loginParams(), true));
        // The token is read back from the store, so the result is what the service saved rather
        // than a field of the answer.
        return store.readToken();
    }

    // The reference returned by sharedInstance, the same store the services write into.
    ZPWUserInfoManagerShared& store = ZPWUserInfoManagerShared::sharedInstance();
};

}  // namespace

TEST_F(AccountRequestsTest, LoginStoresEncryptedDataAndRememberedAccountBeforeTheSubscriberRuns) {
    ZPWLoginService service;
    bool checkedInsideHandler = false;
    // The handler passed to await runs when the answer reaches the subscriber, so the checks
    // inside it prove the store was written before delivery, not afterwards.
    const Outcome out = await(service.serviceRequestLogin(loginParams(), true), [&](const Answer<ZPWLoginModel>& answer) {
        auto model = modelOf(answer);
        ASSERT_TRUE(model);
        ASSERT_TRUE(model->accessToken);
        // The store already holds the answer when the view model's handler would run.
        EXPECT_TRUE(store.checkUserIsLogin());
        EXPECT_EQ(store.readToken(), *model->accessToken);
        // The login suite holds the token only encrypted; comparing with ZPWAESCryptTool::encrypt
        // of the same token keeps the test independent of the cipher's output.
        EXPECT_EQ(UserDefaults::suite("login").stringForKey("zpw_login_accessToken"),
                  ZPWAESCryptTool::encrypt(model->accessToken));
        EXPECT_EQ(store.readAmount(), "13800000000");
        checkedInsideHandler = true;
    });
    // The flag is checked after await so that a handler that never ran fails the test instead of
    // passing silently.
    ASSERT_TRUE(out.value);
    EXPECT_TRUE(checkedInsideHandler);
    auto model = modelOf(*out.value);
    // The code may arrive as a number or as text; integerValue brings both forms to an integer
    // before comparing with 100000, the code these tests treat as success.
    EXPECT_EQ(platform::mapping::Conversion::integerValue(model->code), 100000);
    EXPECT_EQ(model->userId, "10001");
    EXPECT_EQ(model->loginName, "13800000000");
    EXPECT_EQ(model->name, "老街味道小馆");
    EXPECT_EQ(model->status, 1.0);
    EXPECT_EQ(model->money, "1288.50");
    EXPECT_EQ(model->stationPhone, "4008123456");
    EXPECT_EQ(model->authorityNum, "0");
    EXPECT_EQ(store.readUserId(), "10001");
    EXPECT_EQ(store.readMobilePhone(), "13800000000");
    // The remembered account lives in the standard defaults rather than the login suite, and is
    // encrypted as well.
    EXPECT_EQ(UserDefaults::standard().stringForKey("zpw_login_Amount"),
              ZPWAESCryptTool::encrypt(std::string("13800000000")));

    const auto requests = server.requests();
    // Exactly one request: the login makes no follow-up call that would show up in the log.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "user/login");
    // Besides mobile and passwd, the request carries role 2 and source IOS, the source that every
    // request in this file is checked to carry.
    EXPECT_EQ(requests[0].param("mobile"), "13800000000");
    EXPECT_EQ(requests[0].param("passwd"), "123456");
    EXPECT_EQ(requests[0].param("role"), "2");
    EXPECT_EQ(requests[0].param("source"), "IOS");
}

TEST_F(AccountRequestsTest, LoginWithoutRememberingRemovesTheRememberedAccount) {
    // Seeds a remembered account first, so the test can see the false flag delete it.
    store.loginSaveAmount(std::string("13911112222"));
    ZPWLoginService service;
    const Outcome out = await(service.serviceRequestLogin(loginParams(), false));
    ASSERT_TRUE(out.value);
    EXPECT_TRUE(store.checkUserIsLogin());
    EXPECT_EQ(store.readAmount(), "");
    // The key is removed outright, not overwritten: objectForKey finds nothing at all.
    EXPECT_FALSE(UserDefaults::standard().objectForKey("zpw_login_Amount"));
}

TEST_F(AccountRequestsTest, RememberedAccountIsThePhoneNumberOfTheAnswer) {
    ZPWLoginService service;
    // The canned answer's mobile differs from the 13800000000 sent, so the stored account shows it
    // is taken from resultCode.mobile in the answer, not from the request.
    service.setLoginClient(std::make_shared<CannedLoginClient>(Value::parseJson(
        R"({"code":100000,"resultCode":{"token":"t","mobile":"13722223333"}})").value()));
    await(service.serviceRequestLogin(loginParams("13800000000"), true));
    EXPECT_EQ(store.readAmount(), "13722223333");
    EXPECT_EQ(store.readToken(), "t");
}

TEST_F(AccountRequestsTest, FailedOrCodelessLoginAnswersChangeNothingButStillArrive) {
    // Seeds an earlier session directly with token old, so any overwrite by a refused answer would
    // show as a changed token.
    store.loginSuccessfulSaveData(*platform::mapping::ModelMapper::make<ZPWLoginModel>(
        Value::parseJson(R"({"resultCode":{"token":"old","mobile":"13000000000"}})").value()));
    store.loginSaveAmount(std::string("13000000000"));
    // Three answers that must not count as success: a non-success numeric code, no code at all,
    // and the code 100001 given as text.
    const char* answers[] = {R"({"code":100001,"message":"帐号或密码错误","resultCode":{"token":"new"}})",
                             R"({"message":"no code","resultCode":{"token":"new"}})",
                             R"({"code":"100001","resultCode":{"token":"new"}})"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        ZPWLoginService service;
        service.setLoginClient(std::make_shared<CannedLoginClient>(Value::parseJson(answer).value()));
        const Outcome out = await(service.serviceRequestLogin(loginParams(), false));
        ASSERT_TRUE(out.value);
        // refusal() holds even for the codeless answer: a missing code counts as a refusal, not as
        // success.
        EXPECT_TRUE(out.value->refusal());
        EXPECT_EQ(store.readToken(), "old");
        EXPECT_EQ(store.readAmount(), "13000000000");
    }
    // The same through the server: a wrong password is refused with the server's message.
    ZPWLoginService service;
    // Through the server the wrong password yields a value, not an error, and the server's message
    // is passed on unchanged.
    const Outcome out = await(service.serviceRequestLogin(loginParams("13800000000", "wrong"), false));
    ASSERT_TRUE(out.value);
    EXPECT_EQ(out.value->refusalMessage(), "帐号或密码错误");
    EXPECT_EQ(store.readToken(), "old");
}

TEST_F(AccountRequestsTest, TransportFailureReachesTheSubscriberAsErrorAndStoresNothing) {
    // Only user/login is set to fail; the failure stays for the rest of this test.
    server.setFailure("user/login", Failure::serverError());
    ZPWLoginService service;
    const Outcome out = await(service.serviceRequestLogin(loginParams(), true));
    // A transport failure arrives as an error with no value, and even with the remember flag set
    // nothing is stored.
    EXPECT_TRUE(out.error);
    EXPECT_FALSE(out.value);
    EXPECT_FALSE(store.checkUserIsLogin());
    EXPECT_EQ(store.readAmount(), "");
}

TEST_F(AccountRequestsTest, EveryRequestSendsItsVerbPathAndParametersAndMapsItsModel) {
    // Signing in first gives the token-bearing requests a real token to send and check.
    const std::string token = signIn();
    ASSERT_FALSE(token.empty());
    // Drops the sign-in request from the log so the cases start from an empty record.
    server.clearRequests();
    ZPWLoginService login;
    ZPWMyAccountService account;
    ZPWFeedBackService feedback;
    // Each case pairs a request maker, wrapped by plain into a Signal<Value>, with the expected
    // verb, path and parameters and a predicate the answer value must satisfy.
    struct Case {
        const char* name;
        std::function<Signal<Value>()> request;
        const char* method;
        const char* path;
        Value::Dictionary params;  // expected parameters besides "source"
        std::function<bool(const Value&)> isExpected;
    };
    // Wraps any callable so the generic lambdas below fit the std::function predicate field.
    auto is = [](auto probe) { return [probe](const Value& v) { return probe(v); }; };
    const Value registerParams = dict({{"uname", Value("13812345678")},
                                       {"mobile", Value("13812345678")},
                                       {"passwd", Value("abc123")},
                                       {"code", Value("1234")}});
    // The mobile comes from the store after sign-in, so it matches the signed-in account.
    const Value modifyParams = dict({{"token", Value(token)},
                                     {"mobile", Value(store.readMobilePhone())},
                                     {"oldpasswd", Value("123456")},
                                     {"password", Value("654321")}});
    const Value feedbackParams = dict({{"token", Value(token)},
                                       {"content", Value("很好用")},
                                       {"tel", Value("010-88886666")},
                                       {"type", Value(3)}});
    // The stand-in server refuses these parameters: the answer is the server's refusal with its message.
    const auto refused = [](const Value& v) {
        // A refusal is recognised by a text value under refused; a refusal whose refused entry is
        // not text fails the case.
        const Value* message = v.find("refused");
        return message && message->isText();
    };
    const Case cases[] = {
        {"register", [&] { return plain(login.serviceRequestRegistered(registerParams)); }, "POST", "user/register",
         *registerParams.dictionary(), is(refused)},
        {"sign code", [&] { return plain(login.serviceRequestMobileCode(dict({{"mobile", Value("13812345678")}}))); }, "GET",
         "sms/getsigncode", {{"mobile", Value("13812345678")}},
         is([](const Value& v) { return v.isDictionary() && v.find("code"); })},
        {"send code",
         [&] {
             return plain(login.serviceRequestMobileCodeSign(dict({{"mobile", Value("13812345678")}, {"sign", Value("s")}})));
         },
         "GET", "sms/sendcode", {{"mobile", Value("13812345678")}, {"sign", Value("s")}},
         is(refused)},
        {"station code",
         [&] {
             return plain(login.serviceRequestStationCode(dict({{"token", Value(token)}, {"authCode", Value("8888")}})));
         },
         "POST", "user/merchantjoin", {{"token", Value(token)}, {"authCode", Value("8888")}},
         is(refused)},
        {"reset password",
         [&] {
             return plain(account.serviceRequestResetPassword(
                 dict({{"mobile", Value("13800000000")}, {"code", Value("1234")}, {"password", Value("123456")}})));
         },
         "POST", "user/resetpassword",
         {{"mobile", Value("13800000000")}, {"code", Value("1234")}, {"password", Value("123456")}},
         is(refused)},
        {"modify password", [&] { return plain(account.serviceRequestMofifyPassword(modifyParams)); }, "POST",
         "user/alterpassword", *modifyParams.dictionary(),
         is([](const Value& v) { return bool(v.objectAs<ZPWModifyPsdModel>()); })},
        {"logout", [&] { return plain(account.serviceRequestLogout()); }, "POST", "user/logout", {{"token", Value(token)}},
         is([](const Value& v) { return bool(v.objectAs<ZPWLogoutModel>()); })},
        {"feedback", [&] { return plain(feedback.serviceRequestFeedBackData(feedbackParams)); }, "POST", "legal/feedback/add",
         *feedbackParams.dictionary(), is(refused)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // sendAlone comes from the fixture; a null result ends this case before any of its fields
        // are read.
        const auto sent = sendAlone(c.request, c.isExpected);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, c.method);
        EXPECT_EQ(sent->path, c.path);
        EXPECT_EQ(sent->param("source"), "IOS");
        // textLenient turns non-text parameters such as the feedback type 3 into text before
        // comparing them with what was sent.
        for (const auto& [key, value] : c.params) EXPECT_EQ(sent->param(key), value.textLenient()) << key;
        // Guards against extra parameters: source plus the expected keys must equal all query and
        // form entries together. For logout that is 1 + 1 = 2 entries.
        EXPECT_EQ(sent->paramCount("source") + c.params.size(), sent->query.size() + sent->form.size());
    }
}

TEST_F(AccountRequestsTest, LogoutWithoutStoredTokenSendsAnEmptyToken) {
    ZPWMyAccountService account;
    // With nobody signed in, logout is still sent and its answer still arrives as a value.
    const Outcome out = await(account.serviceRequestLogout());
    ASSERT_TRUE(out.value);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The token parameter is present and empty rather than left out.
    EXPECT_EQ(requests[0].param("token"), "");
}

TEST_F(AccountRequestsTest, AnswersThatAreNotObjectsArriveUnusable) {
    ZPWLoginService login;
    ZPWMyAccountService account;
    ZPWFeedBackService feedback;
    // Nine routes, each with a request that needs no earlier state; the parameters are empty
    // values because only the answer's handling matters here.
    const std::pair<const char*, std::function<Signal<Value>()>> routes[] = {
        {"user/login", [&] { return plain(login.serviceRequestLogin(loginParams(), true)); }},
        {"user/register", [&] { return plain(login.serviceRequestRegistered(Value())); }},
        {"sms/getsigncode", [&] { return plain(login.serviceRequestMobileCode(Value())); }},
        {"sms/sendcode", [&] { return plain(login.serviceRequestMobileCodeSign(Value())); }},
        {"user/merchantjoin", [&] { return plain(login.serviceRequestStationCode(Value())); }},
        {"user/alterpassword", [&] { return plain(account.serviceRequestMofifyPassword(Value())); }},
        {"user/logout", [&] { return plain(account.serviceRequestLogout()); }},
        {"user/resetpassword", [&] { return plain(account.serviceRequestResetPassword(Value())); }},
        {"legal/feedback/add", [&] { return plain(feedback.serviceRequestFeedBackData(Value())); }},
    };
    // Four malformed bodies per route, 9 × 4 = 36 requests in all, each expected to end in an
    // unusable value rather than an error.
    const Failure failures[] = {Failure::nullBody(), Failure::arrayBody(), Failure::textBody(), Failure::emptyBody()};
    for (const auto& [route, request] : routes) {
        for (const auto& failure : failures) {
            // The trace names the failure by the integer of its kind, since the kind has no text
            // form here.
            SCOPED_TRACE(std::string(route) + " failure " + std::to_string(static_cast<int>(failure.kind)));
            server.setFailure(route, failure);
            const Outcome out = await(request());
            ASSERT_TRUE(out.value);
            EXPECT_TRUE(isUnusable(*out.value)) << out.value->toJsonText();
        }
        // Cleared after each route so the server answers normally again once the loop is done.
        server.clearFailure(route);
    }
    // Not even the malformed login bodies may leave a session behind.
    EXPECT_FALSE(store.checkUserIsLogin());
}

TEST_F(AccountRequestsTest, ServiceWithoutClientSendsOneUnusableAnswer) {
    ZPWLoginService login;
    // With the client set to nullptr the services answer by themselves: one unusable value each
    // and no request at the server.
    login.setLoginClient(nullptr);
    ZPWMyAccountService account;
    account.setMyAccountClient(nullptr);
    // plain gives both typed signals the common Signal<Value> type, so they can share one
    // initializer list.
    for (const auto& signal : {plain(login.serviceRequestLogin(loginParams(), true)), plain(account.serviceRequestLogout())}) {
        const Outcome out = await(signal);
        ASSERT_TRUE(out.value);
        EXPECT_TRUE(isUnusable(*out.value));
    }
    EXPECT_TRUE(server.requests().empty());
}

// Maps envelopes straight into models, with no service involved. status is read from inside
// resultCode, while the model's own resultCode text stays empty because the payload is an object.
TEST(AccountModels, MapTheirKeysAndShareTheEnvelope) {
    const Value answer = Value::parseJson(R"({"code":100000,"message":"ok","resultCode":{"status":"1"}})").value();
    auto state = platform::mapping::ModelMapper::make<ZPWCheckLoginStateModel>(answer);
    EXPECT_EQ(state->status, "1");
    EXPECT_EQ(state->code, 100000.0);
    EXPECT_FALSE(state->resultCode);  // an object payload leaves the text empty
    auto feedback = platform::mapping::ModelMapper::make<ZPWFeedBackModel>(answer);
    // The feedback model is a SuccessBaseModel and shares the envelope's message field.
    EXPECT_TRUE(feedback->isKindOfClass("SuccessBaseModel"));
    EXPECT_EQ(feedback->message, "ok");
    auto logout = platform::mapping::ModelMapper::make<ZPWLogoutModel>(
        Value::parseJson(R"({"code":"100000","resultCode":7})").value());
    // A text code of "100000" becomes the number 100000.0, and the numeric resultCode 7 becomes
    // the text "7".
    EXPECT_EQ(logout->code, 100000.0);
    EXPECT_EQ(logout->resultCode, "7");
}
