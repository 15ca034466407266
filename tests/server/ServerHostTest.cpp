// The stand-in server as a host: failure switches, request recording, pictures, music,
// start and stop.

#include "ServerTestClient.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

class ServerHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start(0)); }

    server::StandInServer server;
    ServerTestClient client{server};
};

struct FailureCase {
    const char* name;
    server::Failure failure;
    int status;
    const char* contentType;
    std::function<bool(const std::string& body)> bodyMatches;
};

nlohmann::json parsed(const std::string& body)
{
    return nlohmann::json::parse(body, nullptr, false);
}

TEST_F(ServerHostTest, EachFailureSwitchReplacesTheAnswerOfItsRouteOnly)
{
    using server::Failure;
    const std::vector<FailureCase> cases = {
        {"status 500", Failure::serverError(), 500, "application/json;charset=UTF-8", [](const std::string&) { return true; }},
        {"text/xml", Failure::wrongContentType(), 200, "text/xml",
         [](const std::string& body) { return parsed(body).value("code", 0) == 100000; }},
        {"not JSON", Failure::notJson(), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return !body.empty() && parsed(body).is_discarded(); }},
        {"null", Failure::nullBody(), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return parsed(body).is_null() && !body.empty(); }},
        {"array", Failure::arrayBody(), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return parsed(body).is_array(); }},
        {"text", Failure::textBody(), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return parsed(body).is_string(); }},
        {"empty", Failure::emptyBody(), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return body.empty(); }},
        {"forced logout", Failure::forcedLogout(), 200, "application/json;charset=UTF-8",
         [](const std::string& body) {
             const auto answer = parsed(body);
             return answer.value("code", 0) == 200101 && !answer.value("message", "").empty();
         }},
        {"any code", Failure::withCode(100123, "余额不足"), 200, "application/json;charset=UTF-8",
         [](const std::string& body) {
             const auto answer = parsed(body);
             return answer.value("code", 0) == 100123 && answer.value("message", "") == "余额不足";
         }},
        {"short delay", Failure::delayed(10ms), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return parsed(body).value("code", 0) == 100000; }},
        {"given body", Failure::withBody(R"({"code":100001,"message":null})"), 200, "application/json;charset=UTF-8",
         [](const std::string& body) { return body == R"({"code":100001,"message":null})"; }},
        {"oversize", Failure::oversize(3 << 20), 200, "application/json;charset=UTF-8",
         [](const std::string& body) {
             return body.size() == (3u << 20) && parsed(body).value("code", 0) == 100000;
         }},
    };
    const httplib::Params version{{"versionName", "1.0.0"}, {"version", "2"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        server.setFailure("base/appversion", test.failure);
        for (bool usePost : {false, true}) {
            const auto result = usePost ? client.rawPost("base/appversion", version)
                                        : client.rawGet("base/appversion", version);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, test.status);
            EXPECT_EQ(result->get_header_value("Content-Type"), test.contentType);
            EXPECT_TRUE(test.bodyMatches(result->body)) << result->body;
        }
        EXPECT_EQ(client.post("user/login", {{"mobile", "13800000000"}, {"passwd", "123456"}, {"role", "2"}})["code"],
                  100000);
    }
    server.clearFailures();
    EXPECT_EQ(client.get("base/appversion", version)["code"], 100000);
}

TEST_F(ServerHostTest, FailuresMatchManagerRoutesByModAndActAndAssetPaths)
{
    const std::string token = client.login();
    server.setFailure("manager/index.php?mod=notice&act=detail", server::Failure::forcedLogout());
    server.setFailure("images/ad/wide.jpg", server::Failure::serverError());
    EXPECT_EQ(client.get("manager/index.php?act=detail&mod=notice", {{"token", token}, {"id", "901"}})["code"], 200101);
    EXPECT_EQ(client.get("manager/index.php?mod=store&act=update", {{"token", token}})["code"], 100000);
    EXPECT_EQ(client.rawGet("images/ad/wide.jpg")->status, 500);
    EXPECT_EQ(client.rawGet("images/ad/tall.png")->status, 200);

    server.clearFailure("images/ad/wide.jpg");
    EXPECT_EQ(client.rawGet("images/ad/wide.jpg")->status, 200);
    EXPECT_EQ(client.get("manager/index.php?mod=notice&act=detail", {{"token", token}, {"id", "901"}})["code"], 200101);
}

TEST_F(ServerHostTest, FailedRequestsChangeNothingButDelayedOnesAreCarriedOut)
{
    const std::string token = client.login();
    server.setFailure("marketing/coupon/del", server::Failure::serverError());
    EXPECT_EQ(client.rawPost("marketing/coupon/del", {{"token", token}, {"couponId", "2001"}})->status, 500);
    server.setFailure("marketing/coupon/del", server::Failure::delayed(20ms));
    EXPECT_EQ(client.post("marketing/coupon/del", {{"token", token}, {"couponId", "2001"}})["code"], 100000);
    EXPECT_NE(client.post("marketing/coupon/del", {{"token", token}, {"couponId", "2001"}})["code"], 100000);
}

TEST_F(ServerHostTest, ADelayOutlastsAShorterClientTimeOut)
{
    server.setFailure("legal/notice/list", server::Failure::delayed(400ms));
    const httplib::Params params{{"token", client.login()}, {"pageSize", "10"}, {"pageNumber", "1"}};

    // A client that waits a quarter of the delay gets nothing, however fast the machine: the answer is held back.
    client.http().set_read_timeout(0, 100'000);
    const auto late = client.rawGet("legal/notice/list", params);
    EXPECT_FALSE(late);

    // One that waits longer than the delay gets the normal answer.
    ServerTestClient patient(server);
    const auto answer = patient.get("legal/notice/list", params);
    EXPECT_EQ(answer["code"], 100000);
}

TEST_F(ServerHostTest, StopEndsARequestWaitingOnADelay)
{
    // The delay outlasts the bound below by far, so a stop that waited for it would be seen failing.
    server.setFailure("base/appversion", server::Failure::delayed(180s));
    std::thread waiting([port = server.port()] {
        httplib::Client http("127.0.0.1", port);
        http.set_read_timeout(300, 0);
        http.Get("/base/appversion");
    });
    ASSERT_TRUE(server.waitForRequests(1, 60s));
    std::promise<void> stopped;
    std::thread stopping([&] {
        server.stop();
        stopped.set_value();
    });
    EXPECT_EQ(stopped.get_future().wait_for(60s), std::future_status::ready) << "stop() waited for the delay";
    stopping.join();
    EXPECT_FALSE(server.isRunning());
    waiting.join();
}

TEST_F(ServerHostTest, RecordsMethodPathRouteQueryFormAndHeaders)
{
    httplib::Headers headers{{"X-Probe", "甲"}};
    client.http().set_url_encode(false);  // send the query exactly as written
    client.http().Get("/manager/index.php?mod=notice&act=detail&token=t%201&name=%E5%85%AC+%E5%91%8A&source=IOS",
                      headers);
    client.http().Post("/legal/feedback/add?source=IOS",
                       httplib::Params{{"content", "好用 & 快+稳=100%"}, {"tel", "010-1234"}, {"type", "2"}});
    ASSERT_TRUE(server.waitForRequests(2, 60s));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& get = requests[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, "manager/index.php");
    EXPECT_EQ(get.route, "manager/index.php?mod=notice&act=detail");
    EXPECT_EQ(get.param("token"), "t 1");
    EXPECT_EQ(get.param("name"), "公 告");
    EXPECT_EQ(get.paramCount("source"), 1u);
    EXPECT_TRUE(get.form.empty());
    EXPECT_EQ(get.header("x-probe"), "甲");

    const auto& post = requests[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.route, "legal/feedback/add");
    EXPECT_EQ(post.form.find("content")->second, "好用 & 快+稳=100%");
    EXPECT_EQ(post.form.count("type"), 1u);
    EXPECT_EQ(post.query.find("source")->second, "IOS");
    EXPECT_EQ(post.form.count("source"), 0u);
    EXPECT_EQ(post.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(post.param("missing").has_value());

    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(server.waitForRequests(1, 10ms));
}

struct Picture {
    const char* path;
    const char* contentType;
    int width;
    int height;
};

TEST_F(ServerHostTest, ImageHostServesPngAndJpegPicturesOfSeveralProportions)
{
    for (const Picture& picture : {Picture{"store.png", "image/png", 120, 120},
                                   Picture{"coupon.png", "image/png", 400, 200},
                                   Picture{"ad/wide.jpg", "image/jpeg", 640, 320},
                                   Picture{"ad/tall.png", "image/png", 300, 400},
                                   Picture{"ad/square.jpg", "image/jpeg", 360, 360}}) {
        SCOPED_TRACE(picture.path);
        const std::string url = server.imageBaseUrl() + picture.path;
        const auto result = client.rawGet(url.substr(server.baseUrl().size()));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), picture.contentType);
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(result->body.data()),
                                                      static_cast<int>(result->body.size()), &width, &height,
                                                      &channels, 3);
        ASSERT_NE(pixels, nullptr);
        stbi_image_free(pixels);
        EXPECT_EQ(width, picture.width);
        EXPECT_EQ(height, picture.height);
    }
    EXPECT_EQ(client.rawGet("images/missing.png")->status, 404);
}

TEST_F(ServerHostTest, MusicIsAOneSecondWav)
{
    const auto result = client.rawGet("music/box.wav");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "audio/wav");
    const std::string& wav = result->body;
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(wav.size(), 44u + 22050u * 2u);
}

TEST_F(ServerHostTest, RestartsOnTheSamePortAndRefusesASecondStart)
{
    const int port = server.port();
    EXPECT_GT(port, 0);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(server.imageBaseUrl(), server.baseUrl() + "images/");
    EXPECT_FALSE(server.start(0));

    server.stop();
    server.stop();
    ASSERT_TRUE(server.start(port));
    EXPECT_EQ(server.port(), port);
    EXPECT_FALSE(client.login().empty());
}

TEST_F(ServerHostTest, ASecondServerCannotTakeAPortInUse)
{
    server::StandInServer second;
    EXPECT_FALSE(second.start(server.port()));
    EXPECT_FALSE(second.isRunning());
    // Every request still reaches the first server's state.
    const std::string token = client.login();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(StandInServerSeed, AnUnusableSeedLeavesAnEmptyServerThatStillAnswers)
{
    server::StandInServer missing("/nonexistent/seed.json");
    EXPECT_FALSE(missing.seedError().empty());
    ASSERT_TRUE(missing.start(0));
    ServerTestClient client(missing);
    const auto answer = client.post("user/login", {{"mobile", "13800000000"}, {"passwd", "123456"}, {"role", "2"}});
    EXPECT_NE(answer["code"], 100000);

    const nlohmann::json seed = {{"accounts", {{{"mobile", "13700000000"}, {"passwd", "x12345"}, {"box", 7}}}},
                                 {"notices", "wrong"}};
    server::StandInServer small(seed);
    EXPECT_TRUE(small.seedError().empty());
    ASSERT_TRUE(small.start(0));
    ServerTestClient smallClient(small);
    const std::string token = smallClient.login("13700000000", "x12345");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(smallClient.get("marketing/ad/detail/business", {{"token", token}})["resultCode"]["storeId"], "");
    EXPECT_TRUE(smallClient.get("legal/notice/list", {{"token", token}})["resultCode"].empty());
}

}  // namespace

TEST(FailureSpelling, CommandLineSpellingsGiveTheirFailuresAndOthersNone)
{
    using Kind = server::Failure::Kind;
    struct Case {
        const char* spelling;
        Kind kind;
        int code;
        const char* message;
        long delayMs;
    };
    const Case cases[] = {
        {"500", Kind::ServerError, 0, "", 0},
        {"content-type", Kind::WrongContentType, 0, "", 0},
        {"not-json", Kind::NotJson, 0, "", 0},
        {"null", Kind::NullBody, 0, "", 0},
        {"array", Kind::ArrayBody, 0, "", 0},
        {"text", Kind::TextBody, 0, "", 0},
        {"empty", Kind::EmptyBody, 0, "", 0},
        {"delay", Kind::Delay, 0, "", 11000},
        {"delay:250", Kind::Delay, 0, "", 250},
        {"code:200101", Kind::Code, 200101, "", 0},
        {"code:100001:密码错误:请重试", Kind::Code, 100001, "密码错误:请重试", 0},
    };
    for (const auto& c : cases) {
        const auto failure = server::Failure::parse(c.spelling);
        ASSERT_TRUE(failure) << c.spelling;
        EXPECT_EQ(failure->kind, c.kind) << c.spelling;
        EXPECT_EQ(failure->code, c.code) << c.spelling;
        EXPECT_EQ(failure->message, c.message) << c.spelling;
        EXPECT_EQ(failure->delay.count(), c.delayMs) << c.spelling;
    }
    const auto body = server::Failure::parse(R"(body:{"code":100000,"resultCode":{"token":""}})");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->kind, Kind::Body);
    EXPECT_EQ(body->body, R"({"code":100000,"resultCode":{"token":""}})");
    const auto big = server::Failure::parse("oversize");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->kind, Kind::Oversize);
    EXPECT_EQ(big->size, std::size_t{16} << 20);
    EXPECT_EQ(server::Failure::parse("oversize:1000")->size, 1000u);
    struct SwitchCase {
        const char* text;
        const char* route;
        Kind kind;
    };
    const SwitchCase switches[] = {
        {"legal/notice/list=500", "legal/notice/list", Kind::ServerError},
        {"manager/index.php?mod=notice&act=detail=500", "manager/index.php?mod=notice&act=detail", Kind::ServerError},
        {"manager/index.php?mod=store&act=update=code:100001:a=b", "manager/index.php?mod=store&act=update", Kind::Code},
        {R"(user/login=body:{"message":"x=y"})", "user/login", Kind::Body},
        {"images/ad/wide.jpg=delay:30", "images/ad/wide.jpg", Kind::Delay},
    };
    for (const auto& s : switches) {
        const auto parsed = server::FailureSwitch::parse(s.text);
        ASSERT_TRUE(parsed) << s.text;
        EXPECT_EQ(parsed->route, s.route) << s.text;
        EXPECT_EQ(parsed->failure.kind, s.kind) << s.text;
    }
    EXPECT_EQ(server::FailureSwitch::parse("r=code:1:a=b")->failure.message, "a=b");
    for (const char* bad : {"", "=500", "user/login", "user/login=", "user/login=501", "a=b=c"})
        EXPECT_FALSE(server::FailureSwitch::parse(bad)) << bad;
    for (const char* bad : {"", "501", "delay:", "delay:-5", "delay:1s", "code:", "code:abc", "Null", "oversize:",
                            "oversize:-1", "oversize:1MB"})
        EXPECT_FALSE(server::Failure::parse(bad)) << bad;
}
