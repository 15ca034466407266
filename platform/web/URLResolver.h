#pragma once
// Addresses of web pages: a reference resolved against a base address (RFC 3986, dot segments removed), the
// scheme of an address, and the path a file address names.

#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

class URLResolver {
public:
    // `reference` resolved against `base`, with bytes that may not stand in an address percent-escaped. A reference with a scheme stands alone (dot segments removed); with no
    // usable base the reference is returned as it is (trimmed of surrounding white space).
    static std::string resolve(std::string_view base, std::string_view reference);
    // The scheme in lower case ("http", "file", "tel"), empty when the text has none.
    static std::string scheme(std::string_view url);
    // The local path of a "file:" address (percent-decoded; query and fragment dropped); none for other addresses.
    static std::optional<std::string> filePath(std::string_view url);
    // The "file://" address of a local path (a directory path keeps its trailing "/").
    static std::string fileURL(std::string_view path);
    // The address without its "#fragment".
    static std::string withoutFragment(std::string_view url);
};

}  // namespace platform::ui
