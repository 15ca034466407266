#include "platform/foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/uregex.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform {
namespace {
constexpr UChar32 kReplacement = 0xFFFD;

const UChar* u(const char16_t* s) {
    return reinterpret_cast<const UChar*>(s);
}
UChar* u(char16_t* s) {
    return reinterpret_cast<UChar*>(s);
}

bool isSpace(UChar32 c) {
    return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR;
}
bool isSpaceOrNewline(UChar32 c) {
    return isSpace(c) || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

template <class Pred>
std::string trimmed(std::string_view text, Pred pred) {
    const std::u16string s = Text::toUtf16(text);
    std::size_t begin = 0, end = s.size();
    while (begin < end) {
        std::size_t i = begin;
        UChar32 c;
        U16_NEXT(u(s.data()), i, end, c);
        if (!pred(c)) break;
        begin = i;
    }
    while (end > begin) {
        std::size_t i = end;
        UChar32 c;
        U16_PREV(u(s.data()), begin, i, c);
        if (!pred(c)) break;
        end = i;
    }
    return Text::fromUtf16(std::u16string_view(s).substr(begin, end - begin));
}

using CaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);
std::string mapCase(std::string_view text, CaseMap fn) {
    const std::u16string src = Text::toUtf16(text);
    if (src.size() > INT32_MAX / 4) return std::string(text);
    std::u16string dest(src.size() + 16, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = fn(u(dest.data()), static_cast<int32_t>(dest.size()), u(src.data()), static_cast<int32_t>(src.size()),
                   "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        dest.assign(static_cast<std::size_t>(n), u'\0');
        status = U_ZERO_ERROR;
        n = fn(u(dest.data()), n, u(src.data()), static_cast<int32_t>(src.size()), "", &status);
    }
    if (U_FAILURE(status)) return std::string(text);
    dest.resize(static_cast<std::size_t>(n));
    return Text::fromUtf16(dest);
}
}  // namespace

bool Text::isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = static_cast<int64_t>(text.size());
    for (int64_t i = 0; i < length;) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int need = 0;  // continuation bytes after the lead byte
        uint32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + need >= length) return false;
        for (int k = 1; k <= need; ++k) {
            const unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((need == 2 && cp < 0x800) || (need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += need + 1;
    }
    return true;
}

std::u16string Text::toUtf16(std::string_view text) {
    if (text.empty() || text.size() > INT32_MAX / 2) return {};
    std::u16string out(text.size(), u'\0');  // never more units than bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(u(out.data()), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string Text::fromUtf16(std::u16string_view text) {
    if (text.empty() || text.size() > INT32_MAX / 4) return {};
    std::string out(text.size() * 3, '\0');  // at most three bytes per unit
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, u(text.data()),
                       static_cast<int32_t>(text.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::size_t Text::utf16Length(std::string_view text) {
    return toUtf16(text).size();
}

std::string Text::utf16Substring(std::string_view text, std::size_t location, std::size_t length) {
    const std::u16string s = toUtf16(text);
    if (location >= s.size()) return {};
    return fromUtf16(std::u16string_view(s).substr(location, length));
}

std::string Text::utf16Replace(std::string_view text, std::size_t location, std::size_t length,
                               std::string_view replacement) {
    std::u16string s = toUtf16(text);
    location = std::min(location, s.size());
    length = std::min(length, s.size() - location);
    s.replace(location, length, toUtf16(replacement));
    return fromUtf16(s);
}

bool Text::matches(std::string_view text, std::string_view pattern) {
    const std::u16string p = toUtf16(pattern);
    const std::u16string t = toUtf16(text);
    if (p.empty() && !pattern.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<URegularExpression, decltype(&uregex_close)> re(
        uregex_open(u(p.c_str()), p.empty() ? -1 : static_cast<int32_t>(p.size()), 0, &parseError, &status),
        &uregex_close);
    if (U_FAILURE(status) || !re) return false;
    uregex_setText(re.get(), u(t.data()), static_cast<int32_t>(t.size()), &status);
    if (U_FAILURE(status)) return false;
    const UBool matched = uregex_matches(re.get(), 0, &status);
    return U_SUCCESS(status) && matched;
}

std::string Text::trimWhitespace(std::string_view text) {
    return trimmed(text, isSpace);
}
std::string Text::trimWhitespaceAndNewlines(std::string_view text) {
    return trimmed(text, isSpaceOrNewline);
}

std::string Text::uppercase(std::string_view text) {
    return mapCase(text, &u_strToUpper);
}
std::string Text::lowercase(std::string_view text) {
    return mapCase(text, &u_strToLower);
}

}  // namespace platform
