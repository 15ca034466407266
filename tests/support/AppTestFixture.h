#pragma once
// Fixture of the tests that take the app's road to the stand-in server: each test runs in a fresh environment
// (every shared instance new, the main run loop on the virtual clock, an empty app home) with its own stand-in
// server on 127.0.0.1 that the business base URL points at. Popping the environment puts everything back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"
#include "server/StandInServer.h"

namespace testsupport {

// How a request ended: its value, its error, or neither when it timed out.
template <class T = platform::Value>
struct Outcome {
    std::optional<T> value;
    std::optional<platform::Error> error;
    bool done = false;
};

// Subscribes and runs the main loop until the request ends; `onValue` runs inside the subscriber's handler.
template <class T>
Outcome<T> await(const platform::signals::Signal<T>& signal,
                 const std::type_identity_t<std::function<void(const T&)>>& onValue = {}) {
    Outcome<T> out;
    auto subscription = signal.subscribe(
        [&](const T& v) {
            out.value = v;
            if (onValue) onValue(v);
        },
        [&](const platform::Error& e) {
            out.error = e;
            out.done = true;
        },
        [&] { out.done = true; });
    platform::RunLoop::main().runUntil([&] { return out.done; }, 15.0);
    return out;
}

inline platform::Value dict(platform::Value::Dictionary d) { return platform::Value(std::move(d)); }

// Login parameters; the defaults are the server's seed account.
inline platform::Value loginParams(const char* mobile = "13800000000", const char* passwd = "123456") {
    using platform::Value;
    return dict({{"mobile", Value(mobile)}, {"passwd", Value(passwd)}, {"role", Value(2)}});
}

class AppTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        environment_.emplace();
        home = environment_->home();
        ASSERT_TRUE(server.start(0));
        AppConfig::setBusinessBaseUrl(server.baseUrl());
    }
    void TearDown() override {
        server.stop();
        environment_.reset();
    }

    // Logs the seed account in with a plain POST (nothing is stored) and returns its token, "" when that failed.
    std::string signInToken() {
        const Outcome login = await(Httphelper::AFPOST(server.baseUrl() + "user/login", loginParams()));
        const platform::Value* token = login.value ? login.value->findPath("resultCode.token") : nullptr;
        return token ? token->textLenient().value_or("") : std::string();
    }

    // Sends one request with the server's record cleared and waits for it. Checks that a value the probe accepts
    // arrived and that the server saw exactly one request, which it returns; none when either check failed.
    std::optional<server::RecordedRequest> sendAlone(
        const std::function<platform::signals::Signal<platform::Value>()>& request,
        const std::function<bool(const platform::Value&)>& isExpected) {
        server.clearRequests();
        const Outcome out = await(request());
        if (!out.value) {
            ADD_FAILURE() << "the request ended without a value";
            return std::nullopt;
        }
        EXPECT_TRUE(isExpected(*out.value)) << out.value->toJsonText();
        auto requests = server.requests();
        if (requests.size() != 1) {
            ADD_FAILURE() << "the server saw " << requests.size() << " requests";
            return std::nullopt;
        }
        return requests[0];
    }

    server::StandInServer server;
    std::filesystem::path home;

private:
    std::optional<platform::EnvironmentScope> environment_;
};

}  // namespace testsupport
