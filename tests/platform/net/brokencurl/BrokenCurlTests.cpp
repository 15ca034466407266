// A libcurl that loads but cannot make the transfers' multi handle: the log names the failure, as it names a
// library that cannot be loaded, and every request fails with the reason instead of hanging.

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>

namespace {

using platform::Error;
using platform::Value;

TEST(BrokenCurlTest, AMultiHandleThatCannotBeMadeIsNamedInTheLogAndFailsEveryRequest) {
    // Loaded first, the fake answers the platform's own look-up of "libcurl.so.4" (the loader matches it by name).
    void* fake = ::dlopen(FAKE_CURL_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr) << ::dlerror();
    const auto log = platform::Log::capture();
    platform::EnvironmentScope scope;
    ASSERT_TRUE(platform::net::curl()) << platform::net::curl().error;

    std::optional<Error> failure;
    bool succeeded = false;
    auto client = platform::net::HttpClient::create();
    client->GET("http://127.0.0.1:9/never", Value(), [&](const Value&) { succeeded = true; },
                [&](const Error& error) { failure = error; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return failure || succeeded; }, 60));
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->localizedDescription.find("multi handle"), std::string::npos) << failure->localizedDescription;
    EXPECT_TRUE(log.contains("net: libcurl cannot make the transfers' multi handle; every request fails"));
}

}  // namespace
