#pragma once
// Dates to text and back with Unicode date patterns ("yyyy-MM-dd HH:mm:ss"), in a locale and a time zone.
// New formatters use the device's settings: locale "zh_CN" and time zone "Asia/Shanghai" unless changed with
// setDefaultLocale / setDefaultTimeZone. Parsing is strict and must consume the whole text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class DateFormatter {
public:
    DateFormatter();
    explicit DateFormatter(std::string dateFormat);
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    ~DateFormatter();

    const std::string& dateFormat() const { return pattern_; }
    void setDateFormat(std::string pattern);
    const std::string& locale() const { return locale_; }
    void setLocale(std::string localeId);
    const std::string& timeZone() const { return timeZone_; }
    void setTimeZone(std::string zoneId);

    // "" when the formatter cannot be set up (an unusable pattern).
    std::string stringFromDate(Value::Date date) const;
    std::string stringFromSeconds(double secondsSince1970) const { return stringFromDate({secondsSince1970}); }
    // nullopt when the text does not read as a whole with the pattern.
    std::optional<Value::Date> dateFromString(std::string_view text) const;

    static void setDefaultLocale(std::string localeId);  // empty: back to "zh_CN"
    static void setDefaultTimeZone(std::string zoneId);  // empty: back to "Asia/Shanghai"
    static std::string defaultLocale();
    static std::string defaultTimeZone();

private:
    void* format() const;  // the ICU formatter, opened on first use; nullptr when ICU refuses the settings
    void invalidate();

    std::string pattern_;
    std::string locale_;
    std::string timeZone_;
    struct Closer {
        void operator()(void* f) const;
    };
    mutable std::unique_ptr<void, Closer> format_;
    mutable bool failed_ = false;
};

}  // namespace platform
