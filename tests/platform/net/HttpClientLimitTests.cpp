// What the HTTP client refuses: answers longer than its limit (declared or streamed without a length), which end
// as ResponseTooLarge without being read to their end, and headers that cannot travel as one line, which fail the
// request before anything is sent.

#include "platform/foundation/Environment.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/platform/net/LocalServer.h"
#include "tests/support/Eventually.h"

using platform::Error;
using platform::RunLoop;
using platform::Value;
using platform::net::HttpClient;
using platform::net::NetError;
using platform::net::NetErrorCode;
using platform::net::ResponseDecoding;

namespace {

struct Outcome {
    std::optional<Value> value;
    std::optional<Error> error;
    int deliveries = 0;
};

std::shared_ptr<Outcome> start(const std::shared_ptr<HttpClient>& client, const std::string& url) {
    auto out = std::make_shared<Outcome>();
    client->GET(
        url, {},
        [out](const Value& v) {
            out->value = v;
            ++out->deliveries;
        },
        [out](const Error& e) {
            out->error = e;
            ++out->deliveries;
        });
    return out;
}

bool delivered(const Outcome& out) { return RunLoop::main().runUntil([&] { return out.deliveries > 0; }, 60); }

// A server on 127.0.0.1 that answers one connection with a body of no declared length, written until the client
// goes away or `total` bytes are out; it counts what it managed to write.
class EndlessBodyServer {
public:
    explicit EndlessBodyServer(std::size_t total) : total_(total) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] { serve(); });
    }
    ~EndlessBodyServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big"; }
    std::size_t written() const { return written_; }
    bool done() const { return done_; }

private:
    void serve() {
        const int connection = ::accept(fd_, nullptr, nullptr);
        if (connection >= 0) {
            char request[4096];
            (void)::recv(connection, request, sizeof request, 0);
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
            (void)::send(connection, head.data(), head.size(), MSG_NOSIGNAL);
            const std::string chunk(64 * 1024, 'x');
            while (written_ < total_) {
                const auto sent = ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                if (sent <= 0) break;
                written_ += static_cast<std::size_t>(sent);
            }
            ::close(connection);
        }
        done_ = true;
    }

    std::size_t total_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<std::size_t> written_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class HttpClientLimitTest : public ::testing::Test {
protected:
    void SetUp() override { environment_.emplace(); }
    void TearDown() override { environment_.reset(); }

    nettest::LocalServer server;

private:
    std::optional<platform::EnvironmentScope> environment_;
};

TEST_F(HttpClientLimitTest, AnswerUpToTheLimitArrivesAndOneByteMoreIsTooLarge) {
    constexpr std::size_t kLimit = 1000;
    struct Case {
        std::size_t bodyBytes;
        bool tooLarge;
    };
    for (const auto& c : {Case{kLimit, false}, Case{kLimit + 1, true}, Case{5 * kLimit, true}}) {
        SCOPED_TRACE(c.bodyBytes);
        server.setReply({200, "text/plain", std::string(c.bodyBytes, 'a')});
        auto client = HttpClient::create();
        client->setResponseDecoding(ResponseDecoding::Raw);
        client->setMaximumResponseSize(kLimit);
        auto out = start(client, server.url("/sized"));
        ASSERT_TRUE(delivered(*out));
        EXPECT_EQ(out->deliveries, 1);
        if (!c.tooLarge) {
            ASSERT_TRUE(out->value);
            EXPECT_EQ(out->value->data()->size(), c.bodyBytes);
            continue;
        }
        ASSERT_TRUE(out->error);
        EXPECT_TRUE(NetError::is(*out->error, NetErrorCode::ResponseTooLarge)) << out->error->localizedDescription;
        EXPECT_EQ(out->error->userInfo.at("limit"), Value(static_cast<std::int64_t>(kLimit)));
    }
}

TEST_F(HttpClientLimitTest, EveryClientHasALimitByDefault) {
    auto client = HttpClient::create();
    EXPECT_EQ(client->maximumResponseSize(), HttpClient::kDefaultMaximumResponseSize);
    client->setMaximumResponseSize(0);
    EXPECT_EQ(client->maximumResponseSize(), HttpClient::kDefaultMaximumResponseSize);
}

TEST_F(HttpClientLimitTest, AnswerWithoutADeclaredLengthIsCutOffAtTheLimitNotReadToItsEnd) {
    constexpr std::size_t kServerWouldSend = std::size_t{512} << 20;
    EndlessBodyServer endless(kServerWouldSend);
    auto client = HttpClient::create();
    client->setMaximumResponseSize(std::size_t{1} << 20);
    auto out = start(client, endless.url());
    ASSERT_TRUE(delivered(*out));
    ASSERT_TRUE(out->error);
    EXPECT_TRUE(NetError::is(*out->error, NetErrorCode::ResponseTooLarge)) << out->error->localizedDescription;
    ASSERT_TRUE(testsupport::eventually([&] { return endless.done(); }, 60));
    // The client hung up: what the server got out is the limit plus what the socket buffers held, far from all.
    EXPECT_LT(endless.written(), kServerWouldSend / 4);
}

TEST_F(HttpClientLimitTest, HeaderThatCannotTravelAsOneLineFailsTheRequestAndNothingIsSent) {
    struct Case {
        std::string name;
        std::string value;
    };
    const Case refused[] = {
        {"token", "abc\r\nX-Injected: 1"}, {"token", "abc\nX-Injected: 1"}, {"token", "abc\r"},
        {"token", std::string("ab\0c", 4)}, {"to ken", "abc"}, {"token:", "abc"}, {"", "abc"}, {"tök", "abc"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name + "=" + c.value);
        auto client = HttpClient::create();
        client->setHeader(c.name, c.value);
        auto out = start(client, server.url("/headers"));
        ASSERT_TRUE(delivered(*out));
        EXPECT_EQ(out->deliveries, 1);
        ASSERT_TRUE(out->error);
        EXPECT_TRUE(NetError::is(*out->error, NetErrorCode::InvalidHeader)) << out->error->localizedDescription;
    }
    EXPECT_TRUE(server.received().empty());

    auto client = HttpClient::create();
    client->setHeader("token", "abc def\t1");
    auto out = start(client, server.url("/headers"));
    ASSERT_TRUE(delivered(*out));
    ASSERT_TRUE(out->value);
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    const auto& headers = received[0].headers;
    ASSERT_EQ(headers.count("token"), 1u);
    EXPECT_EQ(headers.find("token")->second, "abc def\t1");
    EXPECT_EQ(headers.count("X-Injected"), 0u);
}

TEST_F(HttpClientLimitTest, RefusedHeaderRequestCancelledBeforeDeliveryDeliversNothing) {
    auto client = HttpClient::create();
    client->setHeader("token", "a\nb");
    auto out = start(client, server.url("/headers"));
    client->cancel();
    RunLoop::main().runPending();
    EXPECT_EQ(out->deliveries, 0);
}

}  // namespace
