#pragma once
// Encryption of short texts with the application's fixed key, for the login data kept in user defaults:
// AES-256-CBC with a zero IV and PKCS#7 padding, the key being the SHA-256 digest of the key text, the result as
// standard Base64 without line breaks. The same text always gives the same stored text.

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class ZPWAESCryptTool : public platform::Object {
    PLATFORM_CLASS(ZPWAESCryptTool, platform::Object)

public:
    // None gives ""; "" gives the Base64 form of one block of padding.
    static std::string encrypt(const std::optional<std::string>& text);
    // None when any step fails (Base64 decoding skips characters outside the alphabet).
    static std::optional<std::string> decrypt(const std::string& text);
    // SHA-1 of the UTF-8 bytes as 40 lower-case hexadecimal digits.
    static std::string sha1(const std::string& text);
};
