#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <optional>
#include <thread>

#include "platform/foundation/Environment.h"
#include "platform/net/TransferWorker.h"
#include "tests/platform/net/LocalServer.h"

using platform::Error;
using platform::RunLoop;
using platform::Value;
using platform::net::FormFile;
using platform::net::HttpClient;
using platform::net::NetError;
using platform::net::NetErrorCode;
using platform::net::ResponseDecoding;
using platform::net::TransferWorker;

namespace {

// Held through a shared_ptr, so the handlers keep it alive on their own. `deliveries` counts
// successes and failures together, which lets a test check that exactly one of the two handlers
// ran.
struct Outcome {
    std::optional<Value> value;
    std::optional<Error> error;
    int deliveries = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Each test gets a fresh EnvironmentScope, and it is reset only after the server's held
    // answers have been let go.
    void SetUp() override { environment_.emplace(); }
    void TearDown() override {
        // Lets any answer still held by a test go out before the environment scope ends. The
        // server itself is destroyed after TearDown.
        server.release();
        environment_.reset();
    }

    // Handlers that record into `out`.
    static HttpClient::SuccessHandler onValue(const std::shared_ptr<Outcome>& out) {
        // Captures the shared_ptr by value, so the Outcome lives as long as the handler.
        return [out](const Value& v) {
            out->value = v;
            ++out->deliveries;
        };
    }
    static HttpClient::FailureHandler onError(const std::shared_ptr<Outcome>& out) {
        return [out](const Error& e) {
            out->error = e;
            ++out->deliveries;
        };
    }
    // Only sends the request. Nothing lands in the returned Outcome until the main loop runs and
    // the answer is delivered there.
    std::shared_ptr<Outcome> get(const std::shared_ptr<HttpClient>& client, const std::string& path,
                                 const Value& params = {}) {
        auto out = std::make_shared<Outcome>();
        client->GET(server.url(path), params, onValue(out), onError(out));
        return out;
    }
    static bool delivered(const Outcome& out) {
        // Runs the main loop until a handler has run, within a generous bound. It returns false if
        // the bound passes first.
        return RunLoop::main().runUntil([&] { return out.deliveries > 0; }, 60);
    }
    static bool transfersDrained() {
        // TransferWorker counts a transfer until its answer is delivered on the loop. A zero count
        // therefore means no answer is still on its way.
        return RunLoop::main().runUntil([] { return TransferWorker::shared().activeCount() == 0; }, 60);
    }

    nettest::LocalServer server;

private:
    std::optional<platform::EnvironmentScope> environment_;
};

TEST_F(HttpClientTest, GetPutsParametersIntoTheQueryAfterQuestionMarkOrAmpersand) {
    // A path without a query gets "?" and one that already has a query gets "&". Parameters come
    // out in key order (name before page) and are UTF-8 percent-encoded.
    const std::pair<std::string, std::string> cases[] = {
        {"/list", "/list?name=%E4%B8%AD%E6%96%87&page=2"},
        {"/index.php?mod=notice&act=detail", "/index.php?mod=notice&act=detail&name=%E4%B8%AD%E6%96%87&page=2"},
    };
    for (const auto& [path, target] : cases) {
        auto out = get(HttpClient::create(), path, Value::Dictionary{{"page", 2}, {"name", "中文"}});
        ASSERT_TRUE(delivered(*out));
        EXPECT_TRUE(out->value) << path;
        // Each iteration adds one request, so back() is the one this iteration sent.
        EXPECT_EQ(server.received().back().method, "GET");
        EXPECT_EQ(server.received().back().target, target);
    }
}

TEST_F(HttpClientTest, FormPostSendsUtf8PercentEncodedBody) {
    auto client = HttpClient::create();
    auto out = std::make_shared<Outcome>();
    // The form body keeps key order, encodes a space as %20 rather than "+", and escapes "&" and
    // "=". The server decodes it back to the original values.
    client->POST(server.url("/user/login"), Value::Dictionary{{"mobile", "中文"}, {"note", "a&b=c d"}},
                 onValue(out), onError(out));
    ASSERT_TRUE(delivered(*out));
    const auto request = server.received().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "mobile=%E4%B8%AD%E6%96%87&note=a%26b%3Dc%20d");
    EXPECT_EQ(request.headers.find("Content-Type")->second, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request.params.find("mobile")->second, "中文");
    EXPECT_EQ(request.params.find("note")->second, "a&b=c d");
}

TEST_F(HttpClientTest, MultipartPostSendsTextPartsThenFilesWithHeaders) {
    auto client = HttpClient::create();
    client->setHeader("token", "abc");
    auto out = std::make_shared<Outcome>();
    // Passing files selects a multipart body. The number 3 is sent as the text "3", and the file
    // bytes include a 0x00.
    client->POST(server.url("/upload"), Value::Dictionary{{"source", "IOS"}, {"n", 3}},
                 {FormFile{"pic", "a-0.jpg", "image/jpeg", {0xFF, 0xD8, 0x00, 0xFF}}}, onValue(out), onError(out));
    ASSERT_TRUE(delivered(*out));
    const auto request = server.received().at(0);
    EXPECT_EQ(request.headers.find("token")->second, "abc");
    // Two text fields and one file make three parts.
    ASSERT_EQ(request.parts.size(), 3u);
    std::map<std::string, httplib::MultipartFormData> parts;
    // Parts are keyed by name, so the lookups below do not depend on the order of the parts.
    for (const auto& p : request.parts) parts[p.name] = p;
    EXPECT_EQ(parts["source"].content, "IOS");
    EXPECT_EQ(parts["n"].content, "3");
    EXPECT_EQ(parts["pic"].filename, "a-0.jpg");
    EXPECT_EQ(parts["pic"].content_type, "image/jpeg");
    // The length is given explicitly because the embedded NUL would otherwise end the literal
    // after two bytes.
    EXPECT_EQ(parts["pic"].content, std::string("\xFF\xD8\x00\xFF", 4));
}

// A case expects either an error code (when `error` is set) or the decoded `expected` value.
struct AnswerCase {
    const char* name;
    nettest::Reply reply;
    ResponseDecoding decoding;
    std::optional<NetErrorCode> error;
    Value expected;
};

TEST_F(HttpClientTest, AnswersAreCheckedForStatusAndMediaTypeThenDecoded) {
    // text/html is listed as a JSON type, so an HTML answer is decoded as JSON. text/xml is not
    // listed, so it is refused. Matching ignores case and parameters. Status 201 passes, while 404
    // and 500 fail even with an accepted type. An empty body and "null" both decode to an empty
    // Value, and Raw decoding returns the bytes as Data.
    const std::vector<std::string> jsonTypes{"application/json", "text/json", "text/javascript", "text/html"};
    const AnswerCase cases[] = {
        {"object", {200, "application/json", R"({"code":100000})"}, ResponseDecoding::Json, {},
         Value::Dictionary{{"code", 100000}}},
        {"array", {200, "application/json", "[1,\"a\"]"}, ResponseDecoding::Json, {}, Value::Array{1, "a"}},
        {"bare text", {200, "text/json", "\"ok\""}, ResponseDecoding::Json, {}, Value("ok")},
        {"bare number", {201, "text/javascript", "42"}, ResponseDecoding::Json, {}, Value(42)},
        {"json null", {200, "application/json", "null"}, ResponseDecoding::Json, {}, Value()},
        {"empty body", {200, "application/json", ""}, ResponseDecoding::Json, {}, Value()},
        {"type with parameters, any case", {200, "Text/HTML; charset=UTF-8", "{}"}, ResponseDecoding::Json, {},
         Value::Dictionary{}},
        {"status 500", {500, "application/json", R"({"code":500})"}, ResponseDecoding::Json,
         NetErrorCode::BadStatus, {}},
        {"status 404", {404, "text/html", "missing"}, ResponseDecoding::Json, NetErrorCode::BadStatus, {}},
        {"text/xml", {200, "text/xml", "{}"}, ResponseDecoding::Json, NetErrorCode::UnacceptableContentType, {}},
        {"not json", {200, "application/json", "<html>busy</html>"}, ResponseDecoding::Json, NetErrorCode::NotJson,
         {}},
        {"raw bytes", {200, "text/html", "<p>1</p>"}, ResponseDecoding::Raw, {}, Value(Value::Data{
                                                                                    '<', 'p', '>', '1', '<', '/',
                                                                                    'p', '>'})},
    };
    for (const auto& c : cases) {
        server.setReply(c.reply);
        // A new client for each case, since a client sends only one request.
        auto client = HttpClient::create();
        client->setAcceptableContentTypes(jsonTypes);
        client->setResponseDecoding(c.decoding);
        auto out = get(client, "/answer");
        ASSERT_TRUE(delivered(*out)) << c.name;
        // One delivery only: a failure must not also reach the success handler.
        EXPECT_EQ(out->deliveries, 1) << c.name;
        if (c.error) {
            ASSERT_TRUE(out->error) << c.name;
            EXPECT_TRUE(NetError::is(*out->error, *c.error)) << c.name << ": " << out->error->localizedDescription;
            EXPECT_FALSE(out->error->localizedDescription.empty());
        } else {
            ASSERT_TRUE(out->value) << c.name << ": " << (out->error ? out->error->localizedDescription : "");
            EXPECT_EQ(*out->value, c.expected) << c.name;
        }
    }
}

TEST_F(HttpClientTest, BadStatusErrorCarriesTheStatus) {
    server.setReply({500, "application/json", "{}"});
    auto out = get(HttpClient::create(), "/fail");
    ASSERT_TRUE(delivered(*out));
    ASSERT_TRUE(out->error);
    EXPECT_EQ(out->error->domain, "platform.net");
    // The status appears both in the message text and in userInfo under "statusCode".
    EXPECT_NE(out->error->localizedDescription.find("500"), std::string::npos);
    EXPECT_EQ(out->error->userInfo.at("statusCode"), Value(500));
}

// The connections established from this machine to 127.0.0.1:`port`, as the kernel counts them: a connection is
// established as its client connects, whether or not the server has taken it yet.
std::size_t connectionsTo(int port) {
    std::ifstream table("/proc/net/tcp");
    char remote[32];
    std::snprintf(remote, sizeof remote, "0100007F:%04X", static_cast<unsigned>(port));
    std::size_t count = 0;
    std::string line;
    // Skips the heading line of the table.
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, state;
        fields >> slot >> local >> peer >> state;
        // The comparison adds 1 for a match and 0 otherwise.
        count += peer == remote && state == "01";
    }
    return count;
}

// Transfers to one host past its connections wait for one of them to end, and then arrive like the others: the
// host never has more than its connections' worth under way at once.
TEST_F(HttpClientTest, TransfersPastTheHostsConnectionsWaitTheirTurnAndArrive) {
    // Answers are held, so requests pile up at the server. With limit + 4 requests, four must wait
    // for a connection to free up.
    server.hold();
    const std::size_t limit = TransferWorker::kConnectionsPerHost;
    const std::size_t count = limit + 4;
    std::vector<std::shared_ptr<Outcome>> outs;
    for (std::size_t i = 0; i < count; ++i) outs.push_back(get(HttpClient::create(), "/slow"));
    // Waits until the first `limit` requests have reached the server.
    ASSERT_TRUE(server.waitFor(limit));
    // Transfers to another host, started after all of them, are not held behind them. By the time their answers
    // are in, one after the other, the worker has long opened every connection it would open to the first host
    // without waiting its turn.
    nettest::LocalServer other;
    // Three requests to a second server, one after the other, must each succeed while the first
    // host is full. This shows the queue is kept per host.
    for (int i = 0; i < 3; ++i) {
        auto elsewhere = std::make_shared<Outcome>();
        HttpClient::create()->GET(other.url("/other"), Value(), onValue(elsewhere), onError(elsewhere));
        ASSERT_TRUE(delivered(*elsewhere));
        EXPECT_TRUE(elsewhere->value);
    }
    // Checks the kernel's count, not just what the server accepted, so a connection opened but not
    // yet taken would still show up here.
    EXPECT_EQ(connectionsTo(server.port()), limit);
    EXPECT_EQ(server.received().size(), limit);

    // After release, every request, including the four that waited, is answered exactly once. The
    // server never had more than `limit` under way at once.
    server.release();
    for (const auto& out : outs) {
        ASSERT_TRUE(delivered(*out));
        EXPECT_EQ(out->deliveries, 1);
        EXPECT_TRUE(out->value) << (out->error ? out->error->localizedDescription : "");
    }
    EXPECT_EQ(server.received().size(), count);
    EXPECT_EQ(server.mostAtOnce(), limit);
}

// The deadline runs on the loop's clock: a held answer ends nothing until the virtual clock reaches it; then the
// transfer is cancelled, the request ends once with TimedOut, and the answer let go afterwards is not delivered.
TEST_F(HttpClientTest, TotalDeadlineOnTheLoopsClockEndsInTimeOutError) {
    // The answer is held, so only the loop's virtual clock can end this transfer. The timeout is
    // 30.
    server.hold();
    auto client = HttpClient::create();
    client->setTimeoutInterval(30);
    auto out = get(client, "/slow");
    ASSERT_TRUE(server.waitFor(1));
    // At 29.9 the deadline has not been reached. The next step brings the clock to 30.1, past it.
    RunLoop::main().advance(29.9);
    EXPECT_EQ(out->deliveries, 0);
    RunLoop::main().advance(0.2);
    ASSERT_EQ(out->deliveries, 1);
    ASSERT_TRUE(out->error);
    EXPECT_TRUE(NetError::is(*out->error, NetErrorCode::TimedOut)) << out->error->localizedDescription;
    EXPECT_EQ(out->error->userInfo.at("url"), Value(server.url("/slow")));
    // A timed-out client counts as finished, not cancelled.
    EXPECT_TRUE(client->isFinished());
    // The late answer is let go, the worker is drained and the loop is run. The count staying at 1
    // shows the late answer is dropped.
    server.release();
    ASSERT_TRUE(transfersDrained());
    RunLoop::main().runPending();
    EXPECT_EQ(out->deliveries, 1);
}

// The timeout is 1. Once the answer arrives, the deadline timer must be gone, so advancing to 5
// adds no TimedOut delivery.
TEST_F(HttpClientTest, AnswerBeforeTheDeadlineStopsItsTimer) {
    auto client = HttpClient::create();
    client->setTimeoutInterval(1);
    auto out = get(client, "/answer");
    ASSERT_TRUE(delivered(*out));
    EXPECT_TRUE(out->value);
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
    RunLoop::main().advance(5);
    EXPECT_EQ(out->deliveries, 1);
}

TEST_F(HttpClientTest, RefusedConnectionIsNotConnectedError) {
    // A socket bound but never listening refuses connections, and holding it keeps the port from being reused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/gone";
    auto out = std::make_shared<Outcome>();
    HttpClient::create()->GET(url, {}, onValue(out), onError(out));
    ASSERT_TRUE(delivered(*out));
    ASSERT_TRUE(out->error);
    EXPECT_TRUE(NetError::is(*out->error, NetErrorCode::NotConnected)) << out->error->localizedDescription;
    ::close(fd);
}

// The caller's only reference ends with this block. The request still completes, and once
// transfers drain and pending tasks run, the client is freed.
TEST_F(HttpClientTest, RunningClientStaysAliveWithoutTheCallersReference) {
    std::weak_ptr<HttpClient> weak;
    std::shared_ptr<Outcome> out;
    {
        auto client = HttpClient::create();
        weak = client;
        out = get(client, "/answer");
    }
    ASSERT_TRUE(delivered(*out));
    EXPECT_TRUE(out->value);
    ASSERT_TRUE(transfersDrained());
    RunLoop::main().runPending();
    EXPECT_TRUE(weak.expired());
}

// Cancelled after the server received the request but before it answered. No handler runs, and the
// client reports cancelled but not finished.
TEST_F(HttpClientTest, CancelBeforeTheAnswerDeliversNothing) {
    server.hold();
    auto client = HttpClient::create();
    auto out = get(client, "/slow");
    ASSERT_TRUE(server.waitFor(1));
    client->cancel();
    server.release();
    ASSERT_TRUE(transfersDrained());
    RunLoop::main().runPending();
    EXPECT_EQ(out->deliveries, 0);
    EXPECT_TRUE(client->isCancelled());
    EXPECT_FALSE(client->isFinished());
}

// Waits, without running the loop, until something is posted to it (a worker's answer): a generous bound that
// returns as soon as it is there.
bool answerPosted() {
    // Polls every millisecond for up to 60 seconds without running the loop, so the posted answer
    // stays undelivered for the caller to inspect.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (RunLoop::main().pendingTaskCount() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return RunLoop::main().pendingTaskCount() > 0;
}

// A transfer counts until its answer is delivered on the loop, not only until it is posted there: "nothing active
// and nothing posted" then means every answer has arrived, however long the worker takes between the two.
TEST_F(HttpClientTest, ATransferCountsUntilItsAnswerIsDeliveredOnTheLoop) {
    // With the answer posted but not delivered, the transfer still counts as active. It stops
    // counting only once runPending delivers it.
    auto out = get(HttpClient::create(), "/answer");
    ASSERT_TRUE(answerPosted());
    EXPECT_EQ(TransferWorker::shared().activeCount(), 1u);
    EXPECT_EQ(out->deliveries, 0);
    RunLoop::main().runPending();
    EXPECT_EQ(out->deliveries, 1);
    EXPECT_EQ(TransferWorker::shared().activeCount(), 0u);
}

// Cancelled between posting and delivery: the answer is already on the loop, yet its handlers
// never run.
TEST_F(HttpClientTest, CancelAfterTheTransferFinishedDeliversNothing) {
    auto client = HttpClient::create();
    auto out = get(client, "/answer");
    ASSERT_TRUE(answerPosted());
    client->cancel();
    // A cancelled transfer stops counting at once: its answer still on the way is dropped.
    EXPECT_EQ(TransferWorker::shared().activeCount(), 0u);
    RunLoop::main().runPending();
    EXPECT_EQ(out->deliveries, 0);
}

// Cancelling a client that has already delivered does nothing: it stays finished and is not marked
// cancelled.
TEST_F(HttpClientTest, CancelAfterDeliveryChangesNothing) {
    auto client = HttpClient::create();
    auto out = get(client, "/answer");
    ASSERT_TRUE(delivered(*out));
    client->cancel();
    EXPECT_TRUE(client->isFinished());
    EXPECT_FALSE(client->isCancelled());
    EXPECT_EQ(out->deliveries, 1);
}

// The worker watches for a follow-up request right after an answer instead of sleeping; requests and cancels that
// come in that moment (from the answer's handler, as screens send them) start and stop as any other.
TEST_F(HttpClientTest, RequestsAndCancelsMadeFromAnAnswersHandlerEndAsAsked) {
    // Forty requests run as a chain, each started from the previous one's success handler.
    // Whenever `answered` is a multiple of 4 (0, 4, …, 40, so 11 times), an extra client is
    // started and cancelled at once; its handlers must never run.
    constexpr int kChain = 40;
    int answered = 0;
    int cancelledDeliveries = 0;
    std::vector<std::shared_ptr<HttpClient>> cancelled;
    // `next` is captured by reference so the handler can call it again.
    std::function<void()> next = [&] {
        if (answered % 4 == 0) {
            auto dropped = HttpClient::create();
            dropped->GET(server.url("/answer"), {}, [&](const Value&) { ++cancelledDeliveries; },
                         [&](const Error&) { ++cancelledDeliveries; });
            dropped->cancel();
            // Kept in the vector so the cancelled clients stay referenced until the end of the
            // test.
            cancelled.push_back(dropped);
        }
        // Reaching 40 still cancels one more client above before the chain stops.
        if (answered == kChain) return;
        HttpClient::create()->GET(
            server.url("/answer"), {},
            [&](const Value&) {
                ++answered;
                next();
            },
            [&](const Error& error) { ADD_FAILURE() << error.localizedDescription; });
    };
    next();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered == kChain; }, 60));
    ASSERT_TRUE(transfersDrained());
    RunLoop::main().runPending();
    EXPECT_EQ(cancelledDeliveries, 0);
    EXPECT_EQ(cancelled.size(), static_cast<std::size_t>(kChain / 4 + 1));
}

// A second GET on the same client fails with TransferFailed. It is not sent: the server sees one
// request.
TEST_F(HttpClientTest, ClientSendsOneRequestOnly) {
    auto client = HttpClient::create();
    auto first = get(client, "/answer");
    auto second = get(client, "/answer");
    ASSERT_TRUE(delivered(*first));
    ASSERT_TRUE(delivered(*second));
    EXPECT_TRUE(first->value);
    ASSERT_TRUE(second->error);
    EXPECT_TRUE(NetError::is(*second->error, NetErrorCode::TransferFailed));
    EXPECT_EQ(server.received().size(), 1u);
}

// A receiving client gets a successful body piece by piece, in order and before the answer, which then has no body
// of its own; a refused answer gives no pieces; after a cancel nothing more comes.
TEST_F(HttpClientTest, ReceivedPiecesMakeUpTheBodyAndStopAtACancel) {
    // A 3 MiB body (3 << 20 bytes) whose bytes follow i * 7 % 251, so the joined pieces are
    // compared byte for byte against a body that is not constant.
    std::string body(3 << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 251);
    server.setReply({200, "audio/mpeg", body});
    // Switches the client to Raw decoding and collects each piece with its declared length. It
    // checks that every piece comes before any delivery. `pieces` and `declared` are captured by
    // reference and outlive each client in this test.
    const auto receiving = [](const std::shared_ptr<HttpClient>& client, std::string& pieces,
                              std::vector<std::int64_t>& declared, const std::shared_ptr<Outcome>& out) {
        client->setResponseDecoding(ResponseDecoding::Raw);
        client->setReceiveHandler([&pieces, &declared, out](const std::string& piece, std::int64_t length) {
            EXPECT_EQ(out->deliveries, 0);
            pieces += piece;
            declared.push_back(length);
        });
    };

    auto out = std::make_shared<Outcome>();
    std::string pieces;
    std::vector<std::int64_t> declared;
    auto client = HttpClient::create();
    receiving(client, pieces, declared, out);
    client->GET(server.url("/song"), Value(), onValue(out), onError(out));
    ASSERT_TRUE(delivered(*out));
    ASSERT_TRUE(out->value);
    // The body went to the pieces, so the answer carries empty Data. More than one declared entry
    // means more than one piece arrived, and the first declared length equals the whole body's
    // size.
    EXPECT_TRUE(out->value->data() && out->value->data()->empty());
    EXPECT_TRUE(pieces == body);
    EXPECT_GT(declared.size(), 1u);
    EXPECT_EQ(declared.front(), static_cast<std::int64_t>(body.size()));

    // A 500 answer is refused and gives no pieces. `declared` is not cleared and is not checked
    // again.
    server.setReply({500, "text/html", "<p>broken</p>"});
    out = std::make_shared<Outcome>();
    pieces.clear();
    client = HttpClient::create();
    receiving(client, pieces, declared, out);
    client->GET(server.url("/song"), Value(), onValue(out), onError(out));
    ASSERT_TRUE(delivered(*out));
    EXPECT_TRUE(out->error);
    EXPECT_EQ(pieces, "");

    server.setReply({200, "audio/mpeg", body});
    out = std::make_shared<Outcome>();
    int piecesAfterCancel = 0;
    client = HttpClient::create();
    client->setResponseDecoding(ResponseDecoding::Raw);
    // The first piece cancels the client. Any piece seen afterwards would find it already
    // cancelled and be counted.
    client->setReceiveHandler([&](const std::string&, std::int64_t) {
        if (client->isCancelled()) ++piecesAfterCancel;
        client->cancel();
    });
    client->GET(server.url("/song"), Value(), onValue(out), onError(out));
    // Waits for the cancel, then drains the worker and runs pending tasks, so that any late piece
    // or answer would have arrived.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return client->isCancelled(); }, 60));
    ASSERT_TRUE(transfersDrained());
    RunLoop::main().runPending();
    EXPECT_EQ(piecesAfterCancel, 0);
    EXPECT_EQ(out->deliveries, 0);
}

}  // namespace
