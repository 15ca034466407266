#include "server/JsonText.h"

#include <charconv>

namespace server {

std::string JsonText::text(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return {};
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

std::optional<std::int64_t> JsonText::integer(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) return parseInteger(it->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<std::int64_t> JsonText::parseInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void JsonText::replaceInTexts(nlohmann::json& value, const std::string& from, const std::string& to)
{
    if (from.empty()) return;
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    } else if (value.is_structured()) {
        for (auto& element : value) replaceInTexts(element, from, to);
    }
}

}  // namespace server
