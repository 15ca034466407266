/*
 * Implements percent-encoding and decoding, the flattening of a parameter Value into key/value
 * pairs, and the building and parsing of query strings. Every encoder runs through escapeInto,
 * each with its own predicate for the bytes it keeps. parameterPairs and queryString both walk the
 * parameters through forEachPair and flatten, so they give the same pairs in the same order.
 * percentDecode and parseQuery go the other way, and parseQuery reads "+" as a space.
 */
#include "platform/net/URLEncoding.h"


namespace platform::net {

namespace {

// Indexed by a nibble (0 to 15) to give its upper-case hex digit.
constexpr char kHex[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Appends `text` to `out`, percent-encoding every byte that `keep` refuses; runs of kept bytes go in one append.
template <class Keep>
void escapeInto(std::string& out, std::string_view text, Keep keep) {
    // For "a b" with isQueryKept: at i=1 the space is refused, so "a" is appended, then "%20", and
    // kept becomes 2; the tail append adds "b", giving "a%20b".
    std::size_t kept = 0;  // start of the run of kept bytes not yet appended
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned so that bytes above 0x7f give nibbles 8 to 15, not negative indexes
        // into kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (keep(c)) continue;
        out.append(text, kept, i - kept);
        const char escaped[] = {'%', kHex[c >> 4], kHex[c & 0x0f]};
        out.append(escaped, sizeof escaped);
        kept = i + 1;
    }
    // Appends the run after the last escape; when nothing was escaped, this appends the whole text
    // at once.
    out.append(text, kept);
}

template <class Keep>
std::string escape(std::string_view text, Keep keep) {
    std::string out;
    // Reserves only the unescaped size; each escape adds two more bytes.
    out.reserve(text.size());
    escapeInto(out, text, keep);
    return out;
}

// Query escaping keeps "/" and "?" as well as the unreserved set.
bool isQueryKept(unsigned char c) { return isUnreserved(c) || c == '/' || c == '?'; }

// Gives -1 for a non-hex character so that percentDecode can leave that sequence as it is.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hands each flattened pair to `sink(key, value)` (value a pointer to the text, null for the key alone). `key` is
// the one buffer every nested key is built in: a level appends its part and takes it off again.
template <class Sink>
void flatten(std::string& key, const Value& value, Sink& sink) {
    switch (value.kind()) {
        case Value::Kind::Null:
            sink(key, nullptr);
            break;
        case Value::Kind::Bool: {
            // The text lives only for the sink call, so the sink must copy it, as both sinks do.
            const std::string text = *value.boolean() ? "1" : "0";
            sink(key, &text);
            break;
        }
        case Value::Kind::Integer:
        case Value::Kind::Real:
        case Value::Kind::Text:
            // Uses the value's stored text when it has one, else its lenient text form; when
            // neither gives text, no pair is emitted.
            if (const auto* text = value.text()) {
                sink(key, text);
            } else if (auto number = value.textLenient()) {
                sink(key, &*number);
            }
            break;
        case Value::Kind::Array: {
            // Every element shares the key plus "[]": "ids" holding [1, 2] gives ids[]=1 and
            // ids[]=2. The resize gives the caller back its own key.
            const std::size_t length = key.size();
            key += "[]";
            for (const auto& element : *value.array()) flatten(key, element, sink);
            key.resize(length);
            break;
        }
        case Value::Kind::Dictionary: {
            // Each entry adds "[sub]" and is trimmed back before the next, so "user" holding
            // {name: "a"} gives user[name]=a and siblings never pile up.
            const std::size_t length = key.size();
            for (const auto& [sub, element] : *value.dictionary()) {
                key.append("[").append(sub).append("]");
                flatten(key, element, sink);
                key.resize(length);
            }
            break;
        }
        default:
            break;  // data, dates and objects have no text form on the wire
    }
}

template <class Sink>
void forEachPair(const Value& parameters, Sink sink) {
    // Parameters that are not a dictionary give no pairs.
    const auto* dictionary = parameters.dictionary();
    if (!dictionary) return;
    std::string key;
    for (const auto& [name, value] : *dictionary) {
        // One key buffer is reused and reset to each top-level name.
        key = name;
        flatten(key, value, sink);
    }
}

}  // namespace

std::string URLEncoding::percentEncode(std::string_view text) {
    return escape(text, isQueryKept);
}

std::string URLEncoding::percentEncodeURL(std::string_view text) {
    return percentEncodeUnsafe(text, "\"%<>\\^`{|}");
}

std::string URLEncoding::percentEncodeUnsafe(std::string_view text, std::string_view unsafe) {
    // Keeps only printable ASCII (0x21 to 0x7e) that is not in `unsafe`; space, controls, DEL and
    // every byte of 0x80 or more are escaped.
    return escape(text, [unsafe](unsigned char c) {
        return c > 0x20 && c < 0x7f && unsafe.find(static_cast<char>(c)) == std::string_view::npos;
    });
}

std::string URLEncoding::percentDecode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The sequence is decoded only when both digits exist; a "%4" at the end stays literal.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%2f" gives hi 2 and lo 15, so 0x2F, which is "/". The i += 2 and the loop's ++i
                // step past both digits.
                out += static_cast<char>((hi << 4) | lo);
                i += 2;
                continue;
            }
        }
        // A "%" without two hex digits after it is copied as it is.
        out += (plusAsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::vector<std::pair<std::string, std::optional<std::string>>> URLEncoding::parameterPairs(const Value& parameters) {
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    forEachPair(parameters, [&](const std::string& key, const std::string* value) {
        // A null value pointer becomes nullopt, so the key is kept with no value.
        out.emplace_back(key, value ? std::optional<std::string>(*value) : std::nullopt);
    });
    return out;
}

std::string URLEncoding::queryString(const Value& parameters) {
    std::string out;
    forEachPair(parameters, [&](const std::string& key, const std::string* value) {
        // Puts "&" before each pair once the output has begun.
        if (!out.empty()) out += '&';
        escapeInto(out, key, isQueryKept);
        if (value) {
            out += '=';
            escapeInto(out, *value, isQueryKept);
        }
    });
    return out;
}

std::string URLEncoding::appendingQuery(const std::string& url, const std::string& query) {
    if (query.empty()) return url;
    const std::string_view whole(url);
    // For "a?x=1#f" with query "y=2", the base is "a?x=1"; it already has "?" and ends in neither
    // "?" nor "&", so the result is "a?x=1&y=2#f".
    const auto hash = whole.find('#');
    const std::string_view base = whole.substr(0, hash);
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : whole.substr(hash);
    std::string out;
    out.reserve(url.size() + query.size() + 1);
    out.append(base);
    if (base.find('?') == std::string_view::npos) {
        out += '?';
    } else if (base.back() != '?' && base.back() != '&') {
        out += '&';
    }
    out.append(query).append(fragment);
    return out;
}

URLEncoding::Pairs URLEncoding::parseQuery(std::string_view query) {
    Pairs out;
    while (!query.empty()) {
        const auto amp = query.find('&');
        // Takes the item up to the next "&" or the end; empty items, as in "a=1&&b=2", are
        // skipped.
        const std::string_view item = query.substr(0, amp);
        if (!item.empty()) {
            const auto eq = item.find('=');
            // A key without "=" gets an empty value, the same as "k=".
            out.emplace_back(percentDecode(item.substr(0, eq), true),
                             eq == std::string_view::npos ? std::string() : percentDecode(item.substr(eq + 1), true));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

}  // namespace platform::net
