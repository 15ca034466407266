#pragma once
// Text-to-text encryption over the AES256 data group with an empty key text (an all-zero key), as Base64.

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class CryptoHelper : public platform::Object {
    PLATFORM_CLASS(CryptoHelper, platform::Object)

public:
    static std::string Encrypt(const std::string& text);
    // None when Base64, AES or UTF-8 decoding fails.
    static std::optional<std::string> Decrypt(const std::string& text);
};
