#pragma once
// Message digests: SHA-1, SHA-256 and MD5, as raw bytes or lower-case hexadecimal text.

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

class Digest {
public:
    static Bytes sha1(ByteView data);
    static Bytes sha256(ByteView data);
    static Bytes md5(ByteView data);
    static Bytes sha1(std::string_view text) { return sha1(bytesOf(text)); }
    static Bytes sha256(std::string_view text) { return sha256(bytesOf(text)); }
    static Bytes md5(std::string_view text) { return md5(bytesOf(text)); }

    // Two lower-case hexadecimal digits per byte.
    static std::string hex(ByteView bytes);
    static std::string sha1Hex(std::string_view text) { return hex(sha1(text)); }
    static std::string sha256Hex(std::string_view text) { return hex(sha256(text)); }
    static std::string md5Hex(std::string_view text) { return hex(md5(text)); }
};

}  // namespace platform::crypto
