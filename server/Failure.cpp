#include "server/Failure.h"

#include <charconv>

namespace server {

namespace {

std::optional<long> wholeNumber(const std::string& text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Failure> Failure::parse(const std::string& spelling)
{
    if (spelling == "500") return serverError();
    if (spelling == "content-type") return wrongContentType();
    if (spelling == "not-json") return notJson();
    if (spelling == "null") return nullBody();
    if (spelling == "array") return arrayBody();
    if (spelling == "text") return textBody();
    if (spelling == "empty") return emptyBody();
    if (spelling == "delay") return delayed();
    if (spelling.rfind("delay:", 0) == 0) {
        const auto ms = wholeNumber(spelling.substr(6));
        if (!ms || *ms < 0) return std::nullopt;
        return delayed(std::chrono::milliseconds(*ms));
    }
    if (spelling.rfind("body:", 0) == 0) return withBody(spelling.substr(5));
    if (spelling == "oversize") return oversize();
    if (spelling.rfind("oversize:", 0) == 0) {
        const auto bytes = wholeNumber(spelling.substr(9));
        if (!bytes || *bytes < 0) return std::nullopt;
        return oversize(static_cast<std::size_t>(*bytes));
    }
    if (spelling.rfind("code:", 0) == 0) {
        const std::string rest = spelling.substr(5);
        const auto colon = rest.find(':');
        const auto code = wholeNumber(rest.substr(0, colon));
        if (!code) return std::nullopt;
        return withCode(static_cast<int>(*code), colon == std::string::npos ? std::string() : rest.substr(colon + 1));
    }
    return std::nullopt;
}

std::optional<FailureSwitch> FailureSwitch::parse(const std::string& text)
{
    for (auto equals = text.find('='); equals != std::string::npos; equals = text.find('=', equals + 1)) {
        if (equals == 0) continue;
        if (auto failure = Failure::parse(text.substr(equals + 1)))
            return FailureSwitch{text.substr(0, equals), std::move(*failure)};
    }
    return std::nullopt;
}

}  // namespace server
