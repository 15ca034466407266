#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "platform/foundation/Environment.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"

using platform::Date;
using platform::DateFormatter;
using platform::RunLoop;
using platform::Value;

TEST(DateFormatterTest, FormatsAndParsesInShanghaiByDefault) {
    // 2024-01-01 00:00:00 UTC = 08:00 in Shanghai.
    const std::vector<std::tuple<std::string, double, std::string>> cases = {
        {"yyyy-MM-dd HH:mm:ss", 1704067200, "2024-01-01 08:00:00"},
        {"yyyyMMddHHmmss", 1704067200, "20240101080000"},
        {"yyyy-MM-dd HH:mm:ss", 0, "1970-01-01 08:00:00"},
        {"yyyy年MM月dd日 HH:mm", 1718000000, "2024年06月10日 14:13"},
        {"MM-dd", 1704067200, "01-01"},
    };
    for (const auto& [pattern, seconds, text] : cases) {
        DateFormatter f(pattern);
        EXPECT_EQ(f.stringFromSeconds(seconds), text) << pattern;
        if (pattern.find("ss") != std::string::npos) {
            const auto back = f.dateFromString(text);
            ASSERT_TRUE(back) << text;
            EXPECT_DOUBLE_EQ(back->secondsSince1970, seconds) << text;
        }
    }
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromSeconds(1704067200.999), "2024-01-01 08:00:00");
}

TEST(DateFormatterTest, LocaleAndTimeZoneAreConfigurable) {
    DateFormatter f("EEE MMM dd HH:mm:ss 'CST' yyyy");
    f.setLocale("en_US");
    const auto date = f.dateFromString("Mon Jan 01 08:00:00 CST 2024");
    ASSERT_TRUE(date);
    EXPECT_DOUBLE_EQ(date->secondsSince1970, 1704067200);
    EXPECT_EQ(f.stringFromDate(*date), "Mon Jan 01 08:00:00 CST 2024");

    DateFormatter utc("yyyy-MM-dd HH:mm");
    utc.setTimeZone("UTC");
    EXPECT_EQ(utc.stringFromSeconds(1704067200), "2024-01-01 00:00");
    DateFormatter copy = utc;
    copy.setTimeZone("Asia/Shanghai");
    EXPECT_EQ(copy.stringFromSeconds(1704067200), "2024-01-01 08:00");
    EXPECT_EQ(utc.stringFromSeconds(1704067200), "2024-01-01 00:00");
}

TEST(DateFormatterTest, TextThatDoesNotReadAsAWholeGivesNothing) {
    DateFormatter f("yyyy-MM-dd HH:mm:ss");
    for (const char* bad : {"", "garbage", "2024-13-01 00:00:00", "2024-01-01", "2024-01-01 00:00:00 trailing",
                            "\xff\xfe", "2024-01-32 00:00:00"})
        EXPECT_FALSE(f.dateFromString(bad)) << bad;
    DateFormatter broken("yyyy-MM-dd 'unclosed");
    broken.stringFromSeconds(0);  // whatever ICU makes of it, nothing crashes
    broken.dateFromString("2024");
    DateFormatter badZone("yyyy");
    badZone.setLocale("xx_INVALID");
    badZone.stringFromSeconds(0);
}

TEST(DateTest, NowFollowsTheVirtualClockFromAFixedEpoch) {
    platform::EnvironmentScope environment;
    auto& loop = RunLoop::main();
    loop.useVirtualClock(0);
    Date::setVirtualEpoch(1000);
    EXPECT_DOUBLE_EQ(Date::now(), 1000);
    loop.advance(5);
    EXPECT_DOUBLE_EQ(Date::now(), 1005);
    EXPECT_DOUBLE_EQ(Date::nowDate().secondsSince1970, 1005);
    loop.useRealClock();
    const double system =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(Date::now(), system, 5);
}
