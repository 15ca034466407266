// The request helper's limits: a business answer longer than any real one ends as a transport error, and a token
// header with a line break is never sent.

#include "common/Httphelper.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetError.h"
#include "server/StandInServer.h"

using platform::RunLoop;
using platform::Value;
using platform::net::NetError;
using platform::net::NetErrorCode;
using server::Failure;

namespace {

// Each test gets a fresh environment scope and a running test server; TearDown stops the server
// before resetting the environment.
class HttphelperLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment_.emplace();
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        environment_.reset();
    }
    std::optional<platform::EnvironmentScope> environment_;

    // Runs the request to its end: the value, or the error.
    std::pair<std::optional<Value>, std::optional<platform::Error>> run(const Httphelper::RequestSignal& signal) {
        std::optional<Value> value;
        std::optional<platform::Error> error;
        bool ended = false;
        // The subscription is held until run returns, so the request isn't disposed while the run
        // loop is still waiting for it.
        auto subscription = signal.subscribe([&](const Value& v) { value = v; },
                                             [&](const platform::Error& e) {
                                                 error = e;
                                                 ended = true;
                                             },
                                             [&] { ended = true; });
        // A completion ends the wait just as an error does; if nothing ends within 20, the failure
        // is recorded and whatever arrived is still returned.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return ended; }, 20));
        return {value, error};
    }
    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    server::StandInServer server;
};

TEST_F(HttphelperLimitTest, AnswerPastTheLimitIsATransportErrorAndOneWithinItArrives) {
    struct Case {
        std::size_t bytes;
        bool arrives;
    };
    // The limit itself must arrive, one byte past it must fail, and 64 << 20 = 67,108,864 bytes
    // checks an answer far past the limit.
    const Case cases[] = {{Httphelper::kMaximumAnswerBytes, true},
                          {Httphelper::kMaximumAnswerBytes + 1, false},
                          {std::size_t{64} << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        server.setFailure("base/appversion", Failure::oversize(c.bytes));
        // Both the GET and the POST path are checked against each size.
        for (const auto& signal : {Httphelper::AFGET(url("base/appversion"), Value()),
                                   Httphelper::AFPOST(url("base/appversion"), Value())}) {
            const auto [value, error] = run(signal);
            if (c.arrives) {
                ASSERT_TRUE(value);
                // An answer within the limit is parsed, so its code field can be read from the
                // value.
                EXPECT_EQ(value->find("code")->integer(), 100000);
                continue;
            }
            EXPECT_FALSE(value);
            ASSERT_TRUE(error);
            EXPECT_TRUE(NetError::is(*error, NetErrorCode::ResponseTooLarge)) << error->localizedDescription;
        }
    }
}

TEST_F(HttphelperLimitTest, TokenHeaderWithALineBreakIsRefusedAndNothingIsSent) {
    // The tokens carry CR plus LF, LF alone, and CR alone, so each kind of line break is refused.
    for (const char* token : {"t-1\r\nX-Injected: yes", "t-1\nsource: ANDROID", "t-1\r"}) {
        SCOPED_TRACE(token);
        const Value header = Value::Dictionary{{"token", token}};
        for (const auto& signal : {Httphelper::AFGET(url("base/appversion"), Value(), header),
                                   Httphelper::AFPOST(url("base/appversion"), Value(), header)}) {
            const auto [value, error] = run(signal);
            EXPECT_FALSE(value);
            ASSERT_TRUE(error);
            EXPECT_TRUE(NetError::is(*error, NetErrorCode::InvalidHeader)) << error->localizedDescription;
        }
    }
    // Six refused requests and not one reached the server, so the header is checked before
    // anything is sent.
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
