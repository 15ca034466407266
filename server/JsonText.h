#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Lenient readers for seed values and request parameters, which may arrive as texts or numbers.
class JsonText {
public:
    // The member as text: a text as it is, a number in decimal; anything else the empty text.
    static std::string text(const nlohmann::json& object, const char* key);
    // The member as an integer: a whole number, or a text of decimal digits.
    static std::optional<std::int64_t> integer(const nlohmann::json& object, const char* key);
    // A text of decimal digits (an optional sign, nothing else) as an integer.
    static std::optional<std::int64_t> parseInteger(std::string_view text);
    // Every text inside the value with each occurrence of `from` replaced by `to`.
    static void replaceInTexts(nlohmann::json& value, const std::string& from, const std::string& to);
};

}  // namespace server
