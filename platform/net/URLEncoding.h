#pragma once
// Percent-encoding in UTF-8 and the query / form encoding of parameter dictionaries.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::net {

class URLEncoding {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Escapes a query key or value: every UTF-8 byte except the unreserved characters (A-Z a-z 0-9 - . _ ~) and
    // "/" and "?" becomes %XX (upper-case hex).
    static std::string percentEncode(std::string_view text);
    // Escapes only what may not stand in a URL (controls, space, non-ASCII bytes and " % < > \ ^ ` { | }), so
    // reserved characters such as "/", "&", "?" and "=" stay as they are.
    static std::string percentEncodeURL(std::string_view text);
    // Escapes controls, space, non-ASCII bytes and each character of `unsafe`; everything else stays. The escapes
    // of whole addresses differ only in that set.
    static std::string percentEncodeUnsafe(std::string_view text, std::string_view unsafe);
    // Decodes %XX sequences (malformed ones stay as they are); with plusAsSpace "+" becomes a space.
    static std::string percentDecode(std::string_view text, bool plusAsSpace = false);

    // Flattens a parameter dictionary into unescaped key/value pairs in key order: texts as they are, integers in
    // decimal, reals in their shortest form, booleans as "1"/"0", nested dictionaries as key[sub], arrays as key[].
    // JSON null gives the key alone (value none, written without "="); anything else (data, dates, objects) and a
    // non-dictionary `parameters` give nothing.
    static std::vector<std::pair<std::string, std::optional<std::string>>> parameterPairs(const Value& parameters);
    // "k1=v1&k2=v2" with keys and values percent-encoded; "" for no parameters. Also the form-body encoding.
    static std::string queryString(const Value& parameters);
    // Appends `query` to `url`: after "?" when the URL has no query yet, after "&" when it has one (nothing extra
    // when the URL already ends in "?" or "&"); before any "#fragment". An empty query leaves the URL unchanged.
    static std::string appendingQuery(const std::string& url, const std::string& query);
    // Splits "k=v&k2=v2" into decoded pairs ("+" read as space).
    static Pairs parseQuery(std::string_view query);
};

}  // namespace platform::net
