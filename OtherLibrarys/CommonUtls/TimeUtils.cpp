/*
 * Converts between dates and text and builds display strings for elapsed times and clock
 * durations. Each call makes its own DateFormatter, so no formatter state is shared between calls.
 * The fixed "yyyy-MM-dd HH:mm:ss" pattern is the default in both directions. The numeric helpers
 * guard every double-to-integer conversion before building text.
 */
#include "OtherLibrarys/CommonUtls/TimeUtils.h"

#include <cmath>
#include <limits>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"

using platform::DateFormatter;

namespace {

constexpr const char* kDefaultFormat = "yyyy-MM-dd HH:mm:ss";

// Truncates toward zero; NaN gives 0 and values beyond the 64-bit range are clamped to it.
std::int64_t truncated(double x) {
    // The checks come before the cast because converting a NaN or out-of-range double to an
    // integer is undefined behaviour; 2^63 is exactly representable, so x >= limit catches every
    // value the cast cannot hold.
    if (std::isnan(x)) return 0;
    constexpr double limit = 9.2233720368547748e18;  // 2^63
    if (x >= limit) return std::numeric_limits<std::int64_t>::max();
    if (x <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

// Pads only 0 to 9. Values of 10 and up and negatives such as -5 are written as they are, so 125
// hours gives "125".
std::string twoDigits(std::int64_t v) {
    if (v == 0) return "00";
    if (v >= 1 && v <= 9) return "0" + std::to_string(v);
    return std::to_string(v);
}

}  // namespace

std::string TimeUtils::encodeTime(Date date) { return encodeTime(date, kDefaultFormat); }

std::optional<TimeUtils::Date> TimeUtils::dencodeTime(const std::string& text) {
    return dencodeTime(text, kDefaultFormat);
}

std::string TimeUtils::encodeTime(Date date, const std::string& format) {
    return DateFormatter(format).stringFromDate(date);
}

std::optional<TimeUtils::Date> TimeUtils::dencodeTime(const std::string& text, const std::string& format) {
    return DateFormatter(format).dateFromString(text);
}

std::optional<std::string> TimeUtils::convertDateFromCST(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    platform::Log::write("_date==" + *text);
    // The quoted 'CST' is matched as literal text, not read as a zone, and the en_US locale lets
    // English day and month names parse whatever the device language is.
    DateFormatter reader("EEE MMM dd HH:mm:ss 'CST' yyyy");
    reader.setLocale("en_US");
    const auto date = reader.dateFromString(*text);
    if (!date) return std::nullopt;
    return DateFormatter(kDefaultFormat).stringFromDate(*date);
}

std::string TimeUtils::timeSinceNow(Date date) {
    const double s = platform::Date::now() - date.secondsSince1970;
    // The negated test also sends NaN to this branch. Example: 59 s gives "1分钟内"; 150 s gives 150
    // / 60 = 2.5, truncated to "2分钟前".
    if (!(s >= 60)) return "1分钟内";  // also a future date
    if (s < 3600) return std::to_string(truncated(s / 60)) + "分钟前";
    if (s < 86400) return std::to_string(truncated(s / 3600)) + "小时前";
    // 86400, 172800 and 259200 seconds are one, two and three days.
    if (s < 172800) return DateFormatter("昨天").stringFromDate(date);
    if (s < 259200) return DateFormatter("前天").stringFromDate(date);
    return std::to_string(truncated(s / 86400)) + "天前";
}

std::string TimeUtils::changeSecondsToString(double seconds) {
    // Example: 3725 s gives h = 1, m = (3725 - 3600) / 60 = 2 after truncation, and s = 3725 -
    // 3600 - 120 = 5, written "01:02:05".
    const std::int64_t h = truncated(seconds / 3600);
    const std::int64_t m = truncated((h >= 1 ? seconds - 3600.0 * static_cast<double>(h) : seconds) / 60);
    // Wrapping arithmetic keeps absurd inputs (beyond any clock) defined.
    const auto s = static_cast<std::int64_t>(static_cast<std::uint64_t>(truncated(seconds)) -
                                             3600 * static_cast<std::uint64_t>(h) -
                                             60 * static_cast<std::uint64_t>(m));
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

std::string TimeUtils::convertTimeDoubleValueFromInterval(double secondsSince1970,
                                                          const std::optional<std::string>& format) {
    return DateFormatter(format.value_or(kDefaultFormat)).stringFromSeconds(secondsSince1970);
}

std::optional<TimeUtils::Date> TimeUtils::convertIntervalToDateFromInterval(double secondsSince1970) {
    const DateFormatter formatter(kDefaultFormat);
    // Writing and reading back through a pattern without fractions drops the sub-second part; none
    // comes back when the text does not read.
    return formatter.dateFromString(formatter.stringFromSeconds(secondsSince1970));
}

// Example: month 2 of 1900 gives 28 (divisible by 100 but not 400), and of 2000 gives 29; month 13
// also falls to the leap-year branch.
std::int64_t TimeUtils::toObtainDaysOfMonth(std::int64_t year, std::int64_t month) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        case 4: case 6: case 9: case 11:
            return 30;
        default: {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
    }
}
