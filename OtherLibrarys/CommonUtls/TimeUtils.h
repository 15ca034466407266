#pragma once
// Time helpers of CommUtls: dates to text and back (device locale and time zone unless said), relative-time and
// clock texts, and month lengths. "Now" comes from the platform clock.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class TimeUtils {
public:
    using Date = platform::Value::Date;

    // "yyyy-MM-dd HH:mm:ss"; the empty text when the formatter cannot work.
    static std::string encodeTime(Date date);
    // Read with "yyyy-MM-dd HH:mm:ss"; none when the text does not read as a date.
    static std::optional<Date> dencodeTime(const std::string& text);
    static std::string encodeTime(Date date, const std::string& format);
    static std::optional<Date> dencodeTime(const std::string& text, const std::string& format);

    // "Wed Jan 03 10:20:30 CST 2024" (locale en_US) rewritten as "2024-01-03 10:20:30"; none for none and for a text
    // that does not read.
    static std::optional<std::string> convertDateFromCST(const std::optional<std::string>& text);
    // "1分钟内", "n分钟前", "n小时前", "昨天", "前天" or "n天前" for the time from `date` to now.
    static std::string timeSinceNow(Date date);
    // "hh:mm:ss" of a number of seconds.
    static std::string changeSecondsToString(double seconds);
    // The instant written with `format`, or with "yyyy-MM-dd HH:mm:ss" when the format is none.
    static std::string convertTimeDoubleValueFromInterval(double secondsSince1970,
                                                          const std::optional<std::string>& format);
    // The instant to whole seconds (written and read back with "yyyy-MM-dd HH:mm:ss").
    static std::optional<Date> convertIntervalToDateFromInterval(double secondsSince1970);
    // Days of the month; February and months outside 1 to 12 follow the Gregorian leap-year rule.
    static std::int64_t toObtainDaysOfMonth(std::int64_t year, std::int64_t month);
};
