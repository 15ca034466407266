#include "platform/net/URLEncoding.h"


namespace platform::net {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool isIllegalInUrl(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return true;
    switch (c) {
        case '"': case '%': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
            return true;
        default:
            return false;
    }
}

// Appends `text` to `out`, percent-encoding every byte that `keep` refuses; runs of kept bytes go in one append.
template <class Keep>
void escapeInto(std::string& out, std::string_view text, Keep keep) {
    std::size_t kept = 0;  // start of the run of kept bytes not yet appended
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (keep(c)) continue;
        out.append(text, kept, i - kept);
        const char escaped[] = {'%', kHex[c >> 4], kHex[c & 0x0f]};
        out.append(escaped, sizeof escaped);
        kept = i + 1;
    }
    out.append(text, kept);
}

template <class Keep>
std::string escape(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    escapeInto(out, text, keep);
    return out;
}

bool isQueryKept(unsigned char c) { return isUnreserved(c) || c == '/' || c == '?'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

using ParamPairs = std::vector<std::pair<std::string, std::optional<std::string>>>;

void flatten(const std::string& key, const Value& value, ParamPairs& out) {
    switch (value.kind()) {
        case Value::Kind::Null:
            out.emplace_back(key, std::nullopt);
            break;
        case Value::Kind::Bool:
            out.emplace_back(key, *value.boolean() ? "1" : "0");
            break;
        case Value::Kind::Integer:
        case Value::Kind::Real:
        case Value::Kind::Text:
            if (auto text = value.textLenient()) out.emplace_back(key, *text);
            break;
        case Value::Kind::Array:
            for (const auto& element : *value.array()) flatten(key + "[]", element, out);
            break;
        case Value::Kind::Dictionary:
            for (const auto& [sub, element] : *value.dictionary()) flatten(key + "[" + sub + "]", element, out);
            break;
        default:
            break;  // data, dates and objects have no text form on the wire
    }
}

}  // namespace

std::string URLEncoding::percentEncode(std::string_view text) {
    return escape(text, isQueryKept);
}

std::string URLEncoding::percentEncodeURL(std::string_view text) {
    return escape(text, [](unsigned char c) { return !isIllegalInUrl(c); });
}

std::string URLEncoding::percentDecode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>((hi << 4) | lo);
                i += 2;
                continue;
            }
        }
        out += (plusAsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::vector<std::pair<std::string, std::optional<std::string>>> URLEncoding::parameterPairs(const Value& parameters) {
    ParamPairs out;
    if (const auto* dictionary = parameters.dictionary()) {
        for (const auto& [key, value] : *dictionary) flatten(key, value, out);
    }
    return out;
}

std::string URLEncoding::queryString(const Value& parameters) {
    std::string out;
    for (const auto& [key, value] : parameterPairs(parameters)) {
        if (!out.empty()) out += '&';
        escapeInto(out, key, isQueryKept);
        if (value) {
            out += '=';
            escapeInto(out, *value, isQueryKept);
        }
    }
    return out;
}

std::string URLEncoding::appendingQuery(const std::string& url, const std::string& query) {
    if (query.empty()) return url;
    const auto hash = url.find('#');
    std::string base = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    if (base.find('?') == std::string::npos) {
        base += '?';
    } else if (base.back() != '?' && base.back() != '&') {
        base += '&';
    }
    return base + query + fragment;
}

URLEncoding::Pairs URLEncoding::parseQuery(std::string_view query) {
    Pairs out;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        if (!item.empty()) {
            const auto eq = item.find('=');
            out.emplace_back(percentDecode(item.substr(0, eq), true),
                             eq == std::string_view::npos ? std::string() : percentDecode(item.substr(eq + 1), true));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

}  // namespace platform::net
