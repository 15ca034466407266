#pragma once
// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding).

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

class Base64 {
public:
    // With lineLength 0 there are no line breaks. With n > 0 a "\n" follows each group of four characters after
    // which at least n characters have been written since the last break (lines of n rounded up to a multiple of
    // four), the last group included.
    static std::string encode(ByteView data, std::size_t lineLength = 0);
    static std::string encode(std::string_view text) { return encode(bytesOf(text)); }
    // Lenient decoding: characters outside the alphabet are skipped; "=" ends the data after the bytes of the
    // group it closes; a trailing group of two or three characters gives its one or two bytes.
    static Bytes decode(std::string_view text);
};

}  // namespace platform::crypto
