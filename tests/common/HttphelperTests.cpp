/*
 * Drives the request helper against two servers: parameter handling, one request per subscription,
 * the forced-logout notification, transport failures, time-outs, disposal, the token header, the
 * raw GET and multipart picture uploads. The fixture writes logout notifications, values, errors
 * and completions into one ordered list, so a test checks their order as well as their content,
 * and ended() runs the main run loop until an error or a completion appears. The last test calls
 * the logout check directly on values built in the test.
 */
#include "common/Httphelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetError.h"
#include "server/StandInServer.h"
#include "tests/platform/net/LocalServer.h"

using platform::NotificationCenter;
using platform::RunLoop;
using platform::Value;
using platform::net::NetError;
using platform::net::NetErrorCode;
using server::Failure;

namespace {

class HttphelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment_.emplace();
        ASSERT_TRUE(server.start());
        // Logout notifications go into the same list as the signal's events, so a test can see
        // whether the notification came before the value; "logout+object" marks one that carries
        // an object.
        NotificationCenter::defaultCenter().addObserver(Httphelper::kForcedLogoutNotification, nullptr,
                                                        [this](const platform::Notification& n) {
                                                            events.push_back(n.object ? "logout+object" : "logout");
                                                        });
    }
    void TearDown() override {
        server.stop();
        environment_.reset();
    }

    // Subscribes, recording what arrives in `events` and the value in `value`.
    platform::signals::Disposable subscribe(const Httphelper::RequestSignal& signal) {
        return signal.subscribe(
            [this](const Value& v) {
                events.push_back("value");
                value = v;
            },
            [this](const platform::Error& e) {
                events.push_back("error");
                error = e;
            },
            [this] { events.push_back("completed"); });
    }
    // Runs the main loop for up to 10 and returns false if neither a completion nor an error
    // arrived.
    bool ended() {
        return RunLoop::main().runUntil(
            [this] {
                return std::find_if(events.begin(), events.end(), [](const std::string& e) {
                           return e == "completed" || e == "error";
                       }) != events.end();
            },
            10);
    }
    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    server::StandInServer server;
    std::vector<std::string> events;
    Value value;
    platform::Error error;

private:
    std::optional<platform::EnvironmentScope> environment_;
};

TEST_F(HttphelperTest, SourceIsIOSReplacingTheCallersOwn) {
    // One case is a dictionary carrying its own source, the other an empty Value with no
    // parameters at all.
    const Value paramsCases[] = {Value::Dictionary{{"source", "X"}, {"versionName", "1.0"}}, Value()};
    for (bool post : {false, true}) {
        for (const auto& params : paramsCases) {
            server.clearRequests();
            events.clear();
            auto signal = post ? Httphelper::AFPOST(url("base/appversion"), params)
                               : Httphelper::AFGET(url("base/appversion"), params);
            subscribe(signal);
            ASSERT_TRUE(ended());
            const auto request = server.requests().at(0);
            EXPECT_EQ(request.method, post ? "POST" : "GET");
            EXPECT_EQ(request.param("source"), "IOS");
            EXPECT_EQ(request.paramCount("source"), 1u);
            // Counts are 1 with no parameters (source only) and 2 with the dictionary (versionName
            // plus source), so the caller's source is replaced, not sent alongside.
            EXPECT_EQ(request.query.size() + request.form.size(), params.isNull() ? 1u : 2u);
        }
    }
}

TEST_F(HttphelperTest, GetToPathWithQueryAppendsParametersWithAmpersand) {
    // The URL already has a query, so the parameters are joined with "&", and the route keeps the
    // original query as it stands.
    subscribe(Httphelper::AFGET(url("manager/index.php?mod=notice&act=detail"), Value::Dictionary{{"id", "3"}}));
    ASSERT_TRUE(ended());
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.route, "manager/index.php?mod=notice&act=detail");
    EXPECT_EQ(request.query.find("act")->second, "detail");
    EXPECT_EQ(request.query.find("id")->second, "3");
    EXPECT_EQ(request.query.find("source")->second, "IOS");
}

TEST_F(HttphelperTest, EachSubscriptionSendsItsOwnRequest) {
    auto signal = Httphelper::AFGET(url("base/appversion"), Value::Dictionary{{"version", 2}});
    // Building the signal sends nothing; each subscription starts its own request.
    EXPECT_EQ(server.requests().size(), 0u);  // nothing before a subscription
    subscribe(signal);
    subscribe(signal);
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return std::count(events.begin(), events.end(), "completed") == 2; }, 10));
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "value"), 2);
}

TEST_F(HttphelperTest, ForcedLogoutAnswerPostsOnceBeforeTheValue) {
    server.setFailure("base/appversion", Failure::forcedLogout());
    subscribe(Httphelper::AFPOST(url("base/appversion"), Value()));
    ASSERT_TRUE(ended());
    // The notification, with no object, comes before the value, and the answer is still delivered
    // as a value rather than an error.
    EXPECT_EQ(events, (std::vector<std::string>{"logout", "value", "completed"}));
    EXPECT_EQ(value.find("code")->integer(), 200101);
}

TEST_F(HttphelperTest, OnlyCode200101AsNumberOrDigitTextPostsLogout) {
    nettest::LocalServer local;
    const std::pair<const char*, bool> cases[] = {
        {R"({"code":200101,"message":"m"})", true},
        {R"({"code":"200101"})", true},
        {R"({"code":100000})", false},
        {R"({"code":"200101x"})", false},
        {R"({"code":null})", false},
        {R"({"message":"no code"})", false},
        {R"([{"code":200101}])", false},
        {R"("200101")", false},
        {"", false},
    };
    for (const auto& [body, logs] : cases) {
        events.clear();
        // Each case replaces the local server's reply; events is cleared so the expected list
        // holds this case's events only.
        local.setReply({200, "application/json", body});
        subscribe(Httphelper::AFGET(local.url("/answer"), Value()));
        ASSERT_TRUE(ended()) << body;
        const std::vector<std::string> expected =
            logs ? std::vector<std::string>{"logout", "value", "completed"}
                 : std::vector<std::string>{"value", "completed"};
        EXPECT_EQ(events, expected) << body;
        // An empty body is compared with JSON null, so an empty answer arrives as a null value
        // rather than as an error.
        EXPECT_EQ(value, Value::parseJson(*body ? body : "null").value()) << body;
    }
}

TEST_F(HttphelperTest, TransportFailuresAreErrorsNotValues) {
    const std::pair<const char*, Failure> cases[] = {
        {"status 500", Failure::serverError()},
        {"text/xml", Failure::wrongContentType()},
        {"not JSON", Failure::notJson()},
    };
    for (const auto& [name, failure] : cases) {
        events.clear();
        server.setFailure("base/appversion", failure);
        subscribe(Httphelper::AFGET(url("base/appversion"), Value()));
        ASSERT_TRUE(ended()) << name;
        // Server error status, wrong content type and a body that isn't JSON each end with a
        // single error, with no value or completion before it.
        EXPECT_EQ(events, std::vector<std::string>{"error"}) << name;
        EXPECT_EQ(error.domain, platform::net::kErrorDomain) << name;
    }
}

// The server holds the answer for 11 real seconds; the virtual clock reaches the 10-s deadline at once.
TEST_F(HttphelperTest, AnswerPastTheTimeOutIsAnError) {
    server.setFailure("base/appversion", Failure::delayed());
    subscribe(Httphelper::AFGET(url("base/appversion"), Value()));
    // Waits up to 5 real seconds for the request to reach the server, so the virtual deadline runs
    // from a request that was actually sent.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
    RunLoop::main().advance(9.9);
    EXPECT_TRUE(events.empty());
    // 9.9 s plus 0.2 s reaches 10.1 s, just past the 10-s deadline.
    RunLoop::main().advance(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_TRUE(NetError::is(error, NetErrorCode::TimedOut)) << error.localizedDescription;
}

TEST_F(HttphelperTest, DisposingBeforeTheAnswerDeliversNothing) {
    // Past its deadline a request still running would end with a time-out: a disposed one ends with nothing.
    server.setFailure("base/appversion", Failure::delayed());
    auto subscription = subscribe(Httphelper::AFGET(url("base/appversion"), Value()));
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
    // Disposed after the server has the request; the 60 s that follow pass the deadline without
    // any event being delivered.
    subscription.dispose();
    RunLoop::main().advance(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(HttphelperTest, HeaderVariantsSendTheToken) {
    const Value header = Value::Dictionary{{"token", "t-42"}};
    subscribe(Httphelper::AFGET(url("base/appversion"), Value(), header));
    ASSERT_TRUE(ended());
    // Cleared so the second ended() waits for the second request's end and not the first one's.
    events.clear();
    subscribe(Httphelper::AFPOST(url("base/appversion"), Value(), header));
    ASSERT_TRUE(ended());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.header("token"), "t-42");
        EXPECT_EQ(request.param("source"), "IOS");
    }
}

TEST_F(HttphelperTest, RawGetSendsParametersUnchangedAndDeliversTheBytes) {
    subscribe(Httphelper::AAFGET(url("details/box.html"), Value::Dictionary{{"a", "1"}}));
    ASSERT_TRUE(ended());
    ASSERT_TRUE(value.isData());
    const auto& bytes = *value.data();
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("<"), std::string::npos);
    const auto request = server.requests().at(0);
    // The raw GET adds no source parameter and passes its own parameter unchanged.
    EXPECT_EQ(request.paramCount("source"), 0u);
    EXPECT_EQ(request.param("a"), "1");
}

TEST_F(HttphelperTest, PictureUploadsSendTextPartsThenJpegFileParts) {
    nettest::LocalServer local;
    const Value::Data jpeg{0xFF, 0xD8, 0xFF, 0xD9};
    // The middle entry's image is text, so it is skipped; file names keep the array index, which
    // is why the third entry is named with "-2".
    const Value entries = Value::Array{Value::Dictionary{{"image", jpeg}, {"imageName", "front"}},
                                       Value::Dictionary{{"image", "not a picture"}, {"imageName", "skipped"}},
                                       Value::Dictionary{{"image", jpeg}, {"imageName", "back"}}};
    subscribe(Httphelper::AFPOSTIMAGEDICT(local.url("/upload"), entries, Value::Dictionary{{"k", "v"}}));
    ASSERT_TRUE(ended());
    events.clear();
    subscribe(Httphelper::AFPOSTIMAGE(local.url("/upload"), Value::Array{jpeg}, Value(), "pics"));
    ASSERT_TRUE(ended());

    const auto requests = local.received();
    ASSERT_EQ(requests.size(), 2u);
    auto names = [](const nettest::Received& r) {
        std::vector<std::string> out;
        // Each part becomes name|filename|content type, with empty fields for text parts, and the
        // list is sorted so part order isn't asserted.
        for (const auto& part : r.parts) out.push_back(part.name + "|" + part.filename + "|" + part.content_type);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The virtual clock starts at 2024-01-01 00:00 UTC, 08:00 on the device's clock.
    EXPECT_EQ(names(requests[0]), (std::vector<std::string>{"back|20240101080000-2.jpg|image/jpeg",
                                                            "front|20240101080000-0.jpg|image/jpeg", "k||",
                                                            "source||"}));
    EXPECT_EQ(names(requests[1]),
              (std::vector<std::string>{"pics|20240101080000-0.jpg|image/jpeg", "source||"}));
    // The picture part carries the JPEG bytes unchanged, and the only other part is source with
    // "IOS".
    for (const auto& part : requests[1].parts) {
        if (part.name == "pics") {
            EXPECT_EQ(part.content, std::string(jpeg.begin(), jpeg.end()));
        } else {
            EXPECT_EQ(part.content, "IOS");
        }
    }
}

TEST(HttphelperForcedLogout, ChecksOnlyDictionaryCodes) {
    platform::EnvironmentScope environment;
    int posts = 0;
    // Counts posts only; the observer lives in the scope created on the line above.
    NotificationCenter::defaultCenter().addObserver(Httphelper::kForcedLogoutNotification, nullptr,
                                                    [&](const platform::Notification&) { ++posts; });
    const std::pair<Value, int> cases[] = {
        {Value::Dictionary{{"code", 200101}}, 1},
        {Value::Dictionary{{"code", "200101"}}, 1},
        {Value::Dictionary{{"code", 200101.0}}, 1},
        {Value::Dictionary{{"code", 100000}}, 0},
        {Value::Dictionary{{"code", nullptr}}, 0},
        {Value::Dictionary{{"code", Value::Array{200101}}}, 0},
        {Value::Array{Value::Dictionary{{"code", 200101}}}, 0},
        {Value("200101"), 0},
        {Value(), 0},
    };
    Httphelper helper;
    // Posts happen only for a dictionary whose code is 200101 as an integer, a digit string or the
    // double 200101.0; null, an array code, a top-level array, a top-level string and an empty
    // Value post nothing.
    for (const auto& [answer, expected] : cases) {
        posts = 0;
        helper.mangeForceLogout(answer);
        EXPECT_EQ(posts, expected) << answer.toJsonText();
    }
}

}  // namespace
