// libcurl comes into the process only when the first transfer worker needs it, and then with every function
// platform/net calls, set up for transfers (ctest runs each test in a process of its own).

#include "platform/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

bool isInProcess(const char* library) {
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) ::dlclose(handle);
    return handle != nullptr;
}

TEST(CurlLibraryTest, CurlIsLoadedAtFirstUseWithEveryFunctionThePlatformCalls) {
    EXPECT_FALSE(isInProcess("libcurl.so.4")) << "libcurl was in the process before its first use";
    const auto& loaded = platform::net::curl();
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(isInProcess("libcurl.so.4"));
    // Set up: a transfer can be made.
    CURL* easy = loaded->curl_easy_init();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(loaded->curl_easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    loaded->curl_easy_cleanup(easy);
}

}  // namespace
