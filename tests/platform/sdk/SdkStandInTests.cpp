/*
 * Exercises the SDK classes for maps, video settings, cloud push and commerce, and reads back what
 * they wrote to SdkCallLog, the shared record of each call's operation and arguments. The fixture
 * clears that record before each test so counts and indexes start at zero, and puts the map's
 * forced failure back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/CloudPushClient.h"
#include "platform/sdk/CommerceSdk.h"
#include "platform/sdk/MapManager.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/VideoSettings.h"

using namespace platform::sdk;

class SdkStandIns : public ::testing::Test {
protected:
    void SetUp() override { SdkCallLog::shared().clear(); }
    // The failure switch is static, so it would stay set for every later MapManager if it were not
    // cleared here.
    void TearDown() override { MapManager::setStartShouldFail(false); }
};

TEST_F(SdkStandIns, MapStartRecordsKeyAndCanBeMadeToFail) {
    MapManager manager;
    EXPECT_TRUE(manager.start("key-1", {}));
    MapManager::setStartShouldFail(true);
    MapManager other;
    // A start made to fail is still recorded: the log holds both calls, and the second carries the
    // second key.
    EXPECT_FALSE(other.start("key-2", {}));
    const auto calls = SdkCallLog::shared().callsOf("map");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "start");
    EXPECT_EQ(calls[1].arguments.at(0), "key-2");
}

TEST_F(SdkStandIns, EveryCallIsRecordedInOrderWithItsArguments) {
    VideoSettings::setDownloadDirectory("/home/Documents/video");
    VideoSettings::shared().initWith("a", "b", "c", "d");
    MapView::willForeground();
    VideoSettings::shared().reload();
    // The bytes are recorded as lowercase hex, two digits each: 0x0a and 0xff give "0aff".
    CloudPushClient::registerDevice({0x0a, 0xff});
    const auto calls = SdkCallLog::shared().calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"/home/Documents/video"});
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(calls[2].operation, "willForeground");
    EXPECT_EQ(calls[3].operation, "reload");
    EXPECT_EQ(calls[4].arguments, std::vector<std::string>{"0aff"});
    EXPECT_EQ(VideoSettings::downloadDirectory(), "/home/Documents/video");
}

TEST_F(SdkStandIns, CommerceInitReportsOnTheRunLoopAndCanBeMadeToFail) {
    platform::RunLoop::main().useVirtualClock();
    int successes = 0;
    std::string failure;
    CommerceSdk::asyncInit([&] { ++successes; }, [&](const platform::Error& e) { failure = e.localizedDescription; });
    // advance(0) runs what is due on the virtual clock now; before it, neither callback has run.
    EXPECT_EQ(successes, 0);  // never reported synchronously
    platform::RunLoop::main().advance(0);
    EXPECT_EQ(successes, 1);
    CommerceSdk::setInitShouldFail(true);
    CommerceSdk::asyncInit([&] { ++successes; }, [&](const platform::Error& e) { failure = e.localizedDescription; });
    platform::RunLoop::main().advance(0);
    // Nothing in TearDown clears this switch, so it is turned off right after the one call that
    // needs it.
    CommerceSdk::setInitShouldFail(false);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(SdkCallLog::shared().callsOf("commerce").size(), 2u);
    platform::RunLoop::main().useRealClock();
}
