/*
 * Turns decoded Values into the mapper's optional property values, and turns a Number back into a
 * Value. The to...() readers accept a kind only where it fits and otherwise give nothing, building
 * on Value's lenient readers. The two integerValue overloads always give an integer instead, using
 * 0 for none and clamping at the 64-bit limits.
 */
#include "platform/mapping/Conversion.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace platform::mapping {
namespace {

// 2^63 is exact as a double, so [-2^63, 2^63) is exactly the range an int64 cast can take.
constexpr double kInt64Bound = 9223372036854775808.0;  // 2^63

std::optional<std::int64_t> truncated(double d) {
    if (!std::isfinite(d) || d >= kInt64Bound || d < -kInt64Bound) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// Trims the same four white-space characters as the lenient readers and lowers only A-Z, leaving
// other bytes as they are: " YES\n" gives "yes".
std::string lowerAscii(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

Text Conversion::toText(const Value& value) {
    if (value.isText() || value.isNumber()) return value.textLenient();
    return std::nullopt;
}

// Number kinds, bool included, pass through unchecked. Only texts are checked for finiteness, so
// "inf" or "nan" give nothing.
Number Conversion::toNumber(const Value& value) {
    if (value.isNumber()) return value.number();
    if (value.isText()) {
        const auto n = value.numberLenient();
        if (n && std::isfinite(*n)) return n;
    }
    return std::nullopt;
}

// The keywords are tried first, then any number text: "2" is true, "0.0" is false and "maybe"
// gives nothing.
Bool Conversion::toBool(const Value& value) {
    if (value.isNumber()) return value.boolean();
    if (const auto* text = value.text()) {
        const std::string lower = lowerAscii(*text);
        if (lower == "yes" || lower == "true") return true;
        if (lower == "no" || lower == "false") return false;
        if (const auto n = toNumber(value)) return *n != 0;
    }
    return std::nullopt;
}

// Reals and texts go through toNumber and then truncated(): 3.9 gives 3, and 1e19 gives nothing.
Integer Conversion::toInteger(const Value& value) {
    if (value.isBool() || value.isInteger()) return value.integer();
    if (const auto n = toNumber(value)) {
        if (value.isText()) {
            // Digits alone read exactly, beyond the 53 bits a double holds.
            if (const auto exact = value.integerLenient(); exact && static_cast<double>(*exact) == std::trunc(*n))
                return exact;
        }
        return truncated(*n);
    }
    return std::nullopt;
}

std::int64_t Conversion::integerValue(const Number& number) {
    if (!number) return 0;
    const double d = *number;
    if (std::isnan(d)) return 0;
    // Infinities fall into these clamps too, and 1e300 gives INT64_MAX.
    if (d >= kInt64Bound) return std::numeric_limits<std::int64_t>::max();
    if (d < -kInt64Bound) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::int64_t Conversion::integerValue(const Text& text) {
    if (!text) return 0;
    std::string_view s = *text;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' ||
                            s[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A negative value may reach 2^63 because INT64_MIN has no positive counterpart.
    const std::uint64_t limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(s[i] - '0');
        // Tests magnitude * 10 + digit > limit without overflowing. For "9223372036854775808",
        // after 922337203685477580 the test sees 922337203685477580 > 922337203685477579 and
        // clamps. Later digits are still consumed but ignored.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    // 2^63 cannot be negated as an int64, so it maps straight to INT64_MIN.
    if (negative) return magnitude == 9223372036854775808ULL ? std::numeric_limits<std::int64_t>::min()
                                                             : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

Value Conversion::valueOf(const Number& number) {
    if (!number) return Value();
    const double d = *number;
    // 3.0 becomes an integer, while 3.5, 1e16 and NaN stay reals.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)  // 2^53: exact as integer
        return Value(static_cast<long long>(d));
    return Value(d);
}

}  // namespace platform::mapping
