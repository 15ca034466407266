#include "marketing/ZPWBoxLink.h"

#include <regex>

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "scheme://" at the start of a link, in any letter case.
const std::regex& schemePattern() {
    static const std::regex pattern("^[A-Za-z][A-Za-z0-9+.-]*://");
    return pattern;
}

}  // namespace

bool ZPWBoxLink::hasDetails(const std::optional<std::string>& link) {
    if (!link) return false;
    const std::string text = trimmed(*link);
    if (text.empty()) return false;
    std::smatch scheme;
    return !(std::regex_search(text, scheme, schemePattern()) &&
             static_cast<std::size_t>(scheme.length(0)) == text.size());
}

std::string ZPWBoxLink::detailsUrl(const std::optional<std::string>& link) {
    if (!hasDetails(link)) return {};
    const std::string text = trimmed(*link);
    return std::regex_search(text, schemePattern()) ? text : "http://" + text;
}
