#include "platform/foundation/DateFormatter.h"

#include <unicode/udat.h>

#include <cmath>
#include <mutex>

#include "platform/foundation/Environment.h"
#include "platform/foundation/Text.h"

namespace platform {
namespace {
struct DateFormatterDefaults {
    std::mutex mutex;
    std::string locale = "zh_CN";
    std::string timeZone = "Asia/Shanghai";
};
DateFormatterDefaults& defaults() { return Environment::current().get<DateFormatterDefaults>(); }
const UChar* u(const char16_t* s) { return reinterpret_cast<const UChar*>(s); }
}  // namespace

void DateFormatter::Closer::operator()(void* f) const {
    if (f) udat_close(static_cast<UDateFormat*>(f));
}

DateFormatter::DateFormatter() : locale_(defaultLocale()), timeZone_(defaultTimeZone()) {}
DateFormatter::DateFormatter(std::string dateFormat) : DateFormatter() { pattern_ = std::move(dateFormat); }
DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_), locale_(other.locale_), timeZone_(other.timeZone_) {}
DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        pattern_ = other.pattern_;
        locale_ = other.locale_;
        timeZone_ = other.timeZone_;
        invalidate();
    }
    return *this;
}
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

void DateFormatter::invalidate() {
    format_.reset();
    failed_ = false;
}

void DateFormatter::setDateFormat(std::string pattern) {
    pattern_ = std::move(pattern);
    invalidate();
}
void DateFormatter::setLocale(std::string localeId) {
    locale_ = std::move(localeId);
    invalidate();
}
void DateFormatter::setTimeZone(std::string zoneId) {
    timeZone_ = std::move(zoneId);
    invalidate();
}

void* DateFormatter::format() const {
    if (format_ || failed_) return format_.get();
    const std::u16string pattern = Text::toUtf16(pattern_);
    const std::u16string zone = Text::toUtf16(timeZone_);
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* f = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale_.c_str(), u(zone.data()),
                               static_cast<int32_t>(zone.size()), u(pattern.data()),
                               static_cast<int32_t>(pattern.size()), &status);
    if (U_FAILURE(status) || !f) {
        if (f) udat_close(f);
        failed_ = true;
        return nullptr;
    }
    udat_setLenient(f, false);
    format_.reset(f);
    return f;
}

std::string DateFormatter::stringFromDate(Value::Date date) const {
    auto* f = static_cast<UDateFormat*>(format());
    if (!f || !std::isfinite(date.secondsSince1970)) return {};
    const UDate when = std::floor(date.secondsSince1970 * 1000.0);
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(64, u'\0');
    int32_t n = udat_format(f, when, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                            nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(n) + 1, u'\0');
        status = U_ZERO_ERROR;
        n = udat_format(f, when, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), nullptr,
                        &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(n));
    return Text::fromUtf16(out);
}

std::optional<Value::Date> DateFormatter::dateFromString(std::string_view text) const {
    auto* f = static_cast<UDateFormat*>(format());
    if (!f || !Text::isValidUtf8(text)) return std::nullopt;
    const std::u16string s = Text::toUtf16(text);
    if (s.empty()) return std::nullopt;
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UDate when = udat_parse(f, u(s.data()), static_cast<int32_t>(s.size()), &position, &status);
    if (U_FAILURE(status) || position != static_cast<int32_t>(s.size())) return std::nullopt;
    return Value::Date{when / 1000.0};
}

void DateFormatter::setDefaultLocale(std::string localeId) {
    auto& d = defaults();
    std::lock_guard lock(d.mutex);
    d.locale = localeId.empty() ? "zh_CN" : std::move(localeId);
}
void DateFormatter::setDefaultTimeZone(std::string zoneId) {
    auto& d = defaults();
    std::lock_guard lock(d.mutex);
    d.timeZone = zoneId.empty() ? "Asia/Shanghai" : std::move(zoneId);
}
std::string DateFormatter::defaultLocale() {
    auto& d = defaults();
    std::lock_guard lock(d.mutex);
    return d.locale;
}
std::string DateFormatter::defaultTimeZone() {
    auto& d = defaults();
    std::lock_guard lock(d.mutex);
    return d.timeZone;
}

}  // namespace platform
