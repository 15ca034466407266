/*
 * Resolves addresses written in a page against a base address, and converts between file addresses
 * and filesystem paths. split() breaks an address into scheme, authority, path, query and
 * fragment. resolve() takes each part from the reference or from the base, removeDotSegments()
 * normalises the path, and join() reassembles the parts and percent-escapes unsafe characters.
 */
#include "platform/web/URLResolver.h"

#include "platform/foundation/Text.h"
#include "platform/net/URLEncoding.h"

#include <cctype>
#include <vector>

namespace platform::ui {

namespace {

// An absent part is kept distinct from an empty one: "a?" has an empty query, which join writes
// back as "?", while "a" has none.
struct Parts {
    std::string scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

Parts split(std::string_view text) {
    Parts parts;
    std::string_view rest = text;
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    const std::string scheme = URLResolver::scheme(rest);
    if (!scheme.empty()) rest = rest.substr(scheme.size() + 1);
    parts.scheme = scheme;
    // The authority runs to the next '/', and the path keeps that slash. "//host" with no slash
    // leaves the path empty.
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        const auto slash = rest.find('/');
        parts.authority = std::string(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    parts.path = std::string(rest);
    return parts;
}

// Splits on '/', drops "." segments and pops the previous segment for each "..". "/a/b/../c/./"
// gives "/a/c/".
std::string removeDotSegments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const bool absolute = !path.empty() && path[0] == '/';
    std::string segment;
    bool trailingSlash = false;
    while (i <= path.size()) {
        const auto slash = path.find('/', i);
        segment = path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        const bool last = slash == std::string::npos;
        if (segment == ".") {
            trailingSlash = last;
        } else if (segment == "..") {
            // The leading empty segment of an absolute path is never popped, so "/../x" becomes
            // "/x" rather than "x".
            if (!out.empty() && !(out.size() == 1 && out[0].empty() && absolute)) out.pop_back();
            trailingSlash = last;
        } else {
            out.push_back(segment);
            trailingSlash = false;
        }
        if (last) break;
        i = slash + 1;
    }
    std::string result;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (k > 0) result += '/';
        result += out[k];
    }
    // A path ending in "." or ".." keeps a trailing slash: "a/b/.." gives "a/".
    if (trailingSlash && (result.empty() || result.back() != '/')) result += '/';
    if (absolute && (result.empty() || result[0] != '/')) result.insert(result.begin(), '/');
    return result;
}

// What may not stand in a file address's path, and what may not stand anywhere in an address (a "%" there may
// already escape something); controls, space and non-ASCII bytes are escaped in both.
constexpr std::string_view kPathUnsafe = "\"#%<>?\\^`{|}";
constexpr std::string_view kAddressUnsafe = "\"<>\\^`{|}";

// Escaping happens after assembly with the address set, which leaves '%', '#' and '?' alone, so
// existing escapes and the delimiters just added survive.
std::string join(const Parts& parts) {
    std::string out;
    if (!parts.scheme.empty()) out += parts.scheme + ":";
    if (parts.authority) out += "//" + *parts.authority;
    out += parts.path;
    if (parts.query) out += "?" + *parts.query;
    if (parts.fragment) out += "#" + *parts.fragment;
    return net::URLEncoding::percentEncodeUnsafe(out, kAddressUnsafe);
}

}  // namespace

std::string URLResolver::scheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    std::string result(url.substr(0, colon));
    for (auto& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// A reference with its own scheme is used whole, with only its dot segments removed.
std::string URLResolver::resolve(std::string_view base, std::string_view reference) {
    const std::string trimmed = platform::Text::trimWhitespaceAndNewlines(reference);
    Parts ref = split(trimmed);
    if (!ref.scheme.empty()) {
        ref.path = removeDotSegments(ref.path);
        return join(ref);
    }
    const Parts b = split(platform::Text::trimWhitespaceAndNewlines(base));
    // When the base has no scheme, the trimmed reference is returned untouched.
    if (b.scheme.empty()) return trimmed;
    Parts target;
    target.scheme = b.scheme;
    target.fragment = ref.fragment;
    // A reference starting with "//" keeps its own host and path and takes only the scheme from
    // the base.
    if (ref.authority) {
        target.authority = ref.authority;
        target.path = removeDotSegments(ref.path);
        target.query = ref.query;
    } else {
        target.authority = b.authority;
        // References such as "#top" keep the base path and base query. "?q" replaces only the
        // query.
        if (ref.path.empty()) {
            target.path = b.path;
            target.query = ref.query ? ref.query : b.query;
        } else {
            if (ref.path[0] == '/') {
                target.path = removeDotSegments(ref.path);
            } else {
                std::string merged;
                if (b.authority && b.path.empty()) {
                    merged = "/" + ref.path;
                } else {
                    // The base's last segment is replaced: "/a/b.html" with "c.png" gives
                    // "/a/c.png".
                    const auto slash = b.path.rfind('/');
                    merged = (slash == std::string::npos ? std::string() : b.path.substr(0, slash + 1)) + ref.path;
                }
                target.path = removeDotSegments(merged);
            }
            target.query = ref.query;
        }
    }
    return join(target);
}

// Accepts only file addresses whose host is empty or localhost, and returns the path
// percent-decoded.
std::optional<std::string> URLResolver::filePath(std::string_view url) {
    if (scheme(url) != "file") return std::nullopt;
    const Parts parts = split(url);
    if (parts.authority && !parts.authority->empty() && *parts.authority != "localhost") return std::nullopt;
    if (parts.path.empty()) return std::nullopt;
    return net::URLEncoding::percentDecode(parts.path);
}

// Relative paths get a leading slash. The path set also escapes '%', '#' and '?', so such
// characters in a file name come back unchanged through filePath().
std::string URLResolver::fileURL(std::string_view path) {
    std::string absolute(path);
    if (absolute.empty() || absolute[0] != '/') absolute.insert(absolute.begin(), '/');
    return "file://" + net::URLEncoding::percentEncodeUnsafe(absolute, kPathUnsafe);
}

// Everything before the first '#', or the whole address when there is none.
std::string URLResolver::withoutFragment(std::string_view url) {
    return std::string(url.substr(0, url.find('#')));
}

}  // namespace platform::ui
