#include "common/AppConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("MERCHANT_API_BASE");
        unsetenv("MERCHANT_IMAGE_BASE");
        AppConfig::setBusinessBaseUrl("");
        AppConfig::setImageBaseUrl("");
    }
};

TEST_F(AppConfigTest, SetterThenEnvironmentThenDefaultEachEndingInSlash) {
    unsetenv("MERCHANT_API_BASE");
    unsetenv("MERCHANT_IMAGE_BASE");
    EXPECT_EQ(AppConfig::businessBaseUrl(), "http://127.0.0.1:8780/");
    EXPECT_EQ(AppConfig::imageBaseUrl(), "http://127.0.0.1:8780/images/");

    setenv("MERCHANT_API_BASE", "http://127.0.0.1:9000", 1);
    setenv("MERCHANT_IMAGE_BASE", "http://127.0.0.1:9000/img/", 1);
    EXPECT_EQ(AppConfig::businessBaseUrl(), "http://127.0.0.1:9000/");
    EXPECT_EQ(AppConfig::imageBaseUrl(), "http://127.0.0.1:9000/img/");

    AppConfig::setBusinessBaseUrl("http://127.0.0.1:1234/api");
    AppConfig::setImageBaseUrl("http://127.0.0.1:1234/pics/");
    EXPECT_EQ(AppConfig::businessBaseUrl(), "http://127.0.0.1:1234/api/");
    EXPECT_EQ(AppConfig::imageBaseUrl(), "http://127.0.0.1:1234/pics/");

    AppConfig::setBusinessBaseUrl("");
    EXPECT_EQ(AppConfig::businessBaseUrl(), "http://127.0.0.1:9000/");
}

}  // namespace
