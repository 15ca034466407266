// File helpers over a temporary app home, and time texts under the virtual clock.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

using platform::FileManager;
using Date = platform::Value::Date;

namespace {

// Each test gets a temporary app home from EnvironmentScope. home_ is declared after environment
// and is initialised in declaration order, so it reads the scope's home only once that scope
// exists.
class FileUtilsTest : public ::testing::Test {
protected:
    platform::EnvironmentScope environment;
    std::string home_{environment.home()};
};

// Document names and caches names resolve to the very same caches path, and an absent name gives
// no path.
TEST_F(FileUtilsTest, DocumentAndCachesNamesResolveToTheSameCachesPath) {
    const auto caches = CommUtls::cachesFilePath("a.txt");
    ASSERT_TRUE(caches);
    EXPECT_EQ(*caches, FileManager::appendingPathComponent(FileManager::cachesDirectory(), "a.txt"));
    EXPECT_EQ(CommUtls::documentPath("a.txt"), caches);
    EXPECT_FALSE(CommUtls::documentPath(std::nullopt));
    EXPECT_FALSE(CommUtls::cachesFilePath(std::nullopt));
}

TEST_F(FileUtilsTest, ExistenceAndDeletionByName) {
    EXPECT_FALSE(CommUtls::fileExistInCachesPath("a.txt"));
    EXPECT_FALSE(CommUtls::deleteCachesFile("a.txt"));  // nothing there
    ASSERT_TRUE(FileManager::writeFile(*CommUtls::cachesFilePath("a.txt"), "x"));
    EXPECT_TRUE(CommUtls::fileExistInCachesPath("a.txt"));
    EXPECT_TRUE(CommUtls::fileExistInDocumentPath("a.txt"));
    // Deleting under the document name removes the file written under the caches name, because
    // both names resolve to one path. A second delete then returns false.
    EXPECT_TRUE(CommUtls::deleteDocumentFile("a.txt"));
    EXPECT_FALSE(CommUtls::fileExistInCachesPath("a.txt"));
    EXPECT_FALSE(CommUtls::deleteDocumentFile("a.txt"));
    for (bool result : {CommUtls::fileExistInCachesPath(std::nullopt), CommUtls::fileExistInDocumentPath(std::nullopt),
                        CommUtls::deleteCachesFile(std::nullopt), CommUtls::deleteDocumentFile(std::nullopt)})
        EXPECT_FALSE(result);
}

// makeDirs creates every missing parent directory. remove deletes the whole tree and returns false
// once nothing is left.
TEST_F(FileUtilsTest, MakeDirsCreatesParentsAndRemoveTakesTheTree) {
    const std::string deep = home_ + "/x/y/z";
    CommUtls::makeDirs(deep);
    EXPECT_TRUE(CommUtls::fileExists(deep));
    EXPECT_TRUE(CommUtls::remove(home_ + "/x"));
    EXPECT_FALSE(CommUtls::fileExists(deep));
    EXPECT_FALSE(CommUtls::remove(home_ + "/x"));
}

TEST_F(FileUtilsTest, SkipBackupMarksExistingFilesAndReportsMissingOnes) {
    const std::string path = home_ + "/b c.dat";
    ASSERT_TRUE(FileManager::writeFile(path, "x"));
    // The file URL carries the space as %20, so the helper must decode the URL back to the real
    // path "b c.dat" before marking it.
    EXPECT_TRUE(CommUtls::addSkipBackupAttributeToItemAtURL("file://" + home_ + "/b%20c.dat"));
    EXPECT_TRUE(FileManager::isExcludedFromBackup(path));

    auto log = platform::Log::capture();
    // A missing file returns false and logs an error naming only the file's last path component.
    EXPECT_FALSE(CommUtls::addSkipBackupAttributeToItemAtURL("file://" + home_ + "/missing.dat"));
    EXPECT_TRUE(log.contains("Error excluding missing.dat from backup"));
}

class TimeUtilsTest : public ::testing::Test {
protected:
    platform::EnvironmentScope environment;
    // Gives a date s seconds before the virtual now, so a negative s lands in the future.
    static Date secondsAgo(double s) { return Date{platform::Date::now() - s}; }
};

// The text changes at 60 s, 3600 s and 86400 s. The next two days, 86400 to 172799 s and 172800 to
// 259199 s, each get a word of their own. From 259200 s on, whole days are counted, and future
// dates read as less than a minute ago.
TEST_F(TimeUtilsTest, TimeSinceNowTexts) {
    const struct {
        double secondsAgo;
        const char* text;
    } cases[] = {
        {-500, "1分钟内"},  {0, "1分钟内"},       {59, "1分钟内"},       {60, "1分钟前"},
        {3599, "59分钟前"}, {3600, "1小时前"},    {86399, "23小时前"},   {86400, "昨天"},
        {172799, "昨天"},   {172800, "前天"},     {259199, "前天"},      {259200, "3天前"},
        {86400 * 40, "40天前"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommUtls::timeSinceNow(secondsAgo(c.secondsAgo)), c.text) << c.secondsAgo;

    // Moving the clock ages a fixed date.
    const Date date = secondsAgo(0);
    // Advancing the virtual clock by 7200 seconds makes the same fixed date two hours old.
    platform::RunLoop::main().advance(7200);
    EXPECT_EQ(CommUtls::timeSinceNow(date), "2小时前");
}

// Seconds are truncated, so 59.9 gives 59, and hours do not wrap at 24. For example, 3725 is 1 h 2
// min 5 s, and 360000 is 100 hours.
TEST_F(TimeUtilsTest, ChangeSecondsToClockText) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {5, "00:00:05"},      {59.9, "00:00:59"},     {60, "00:01:00"},
        {3725, "01:02:05"},  {45296, "12:34:56"},  {360000, "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommUtls::changeSecondsToString(c.seconds), c.text) << c.seconds;
    // Beyond any clock: defined, not a crash.
    EXPECT_FALSE(CommUtls::changeSecondsToString(1e300).empty());
    EXPECT_FALSE(CommUtls::changeSecondsToString(std::nan("")).empty());
}

// Leap years are years divisible by 4, except centuries not divisible by 400, so 2000 is a leap
// year and 1900 is not. A month outside 1 to 12, such as 0 or 13, gives February's length for that
// year.
TEST_F(TimeUtilsTest, DaysOfMonth) {
    const struct {
        long year, month, days;
    } cases[] = {
        {2015, 1, 31}, {2015, 4, 30}, {2015, 12, 31}, {2015, 11, 30}, {2000, 2, 29}, {2016, 2, 29},
        {1900, 2, 28}, {2015, 2, 28}, {2016, 13, 29}, {2015, 13, 28}, {2015, 0, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommUtls::toObtainDaysOfMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST_F(TimeUtilsTest, DatesToTextAndBack) {
    // 2024-01-01 00:00:00 UTC is 08:00 in the device's default time zone (Asia/Shanghai).
    const Date date{1704067200};
    EXPECT_EQ(CommUtls::encodeTime(date), "2024-01-01 08:00:00");
    EXPECT_EQ(CommUtls::encodeTime(date, "yyyy/MM/dd"), "2024/01/01");
    // Parsing reverses encodeTime with the default format. The text must match the whole format,
    // so a date without a time gives nothing.
    EXPECT_EQ(CommUtls::dencodeTime("2024-01-01 08:00:00"), date);
    // 1704038400 is 1704067200 minus 28800, which is local midnight eight hours before the 08:00
    // instant above.
    EXPECT_EQ(CommUtls::dencodeTime("01.01.2024", "dd.MM.yyyy"), Date{1704038400});
    EXPECT_FALSE(CommUtls::dencodeTime("not a date"));
    EXPECT_FALSE(CommUtls::dencodeTime("2024-01-01"));

    EXPECT_EQ(CommUtls::convertTimeDoubleValueFromInterval(1704067200, std::nullopt), "2024-01-01 08:00:00");
    EXPECT_EQ(CommUtls::convertTimeDoubleValueFromInterval(1704067200, std::string("HH:mm")), "08:00");
    // The fraction of a second is dropped: .75 is discarded and the date equals the whole-second
    // one.
    EXPECT_EQ(CommUtls::convertIntervalToDateFromInterval(1704067200.75), date);
}

// The clock time is kept as written, and the input text is logged. An absent input, or text not in
// this shape, gives nothing.
TEST_F(TimeUtilsTest, ConvertDateFromCST) {
    auto log = platform::Log::capture();
    EXPECT_EQ(CommUtls::convertDateFromCST(std::string("Wed Jan 03 10:20:30 CST 2024")), "2024-01-03 10:20:30");
    EXPECT_TRUE(log.contains("_date==Wed Jan 03 10:20:30 CST 2024"));
    EXPECT_FALSE(CommUtls::convertDateFromCST(std::nullopt));
    EXPECT_FALSE(CommUtls::convertDateFromCST(std::string("2024-01-03")));
}

}  // namespace
