#pragma once
// AES with PKCS#7 padding: 256-bit keys in CBC mode and 128-bit keys in ECB mode.
// Every function answers nullopt on failure (a key or IV of the wrong size, a cipher text whose length is not a
// whole number of blocks, bad padding) and never throws.

#include <optional>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

class Aes {
public:
    static constexpr std::size_t kBlockSize = 16;

    // key: 32 bytes; iv: 16 bytes, or empty for 16 zero bytes.
    static std::optional<Bytes> encrypt256Cbc(ByteView data, ByteView key, ByteView iv = {});
    static std::optional<Bytes> decrypt256Cbc(ByteView data, ByteView key, ByteView iv = {});
    // key: 16 bytes.
    static std::optional<Bytes> encrypt128Ecb(ByteView data, ByteView key);
    static std::optional<Bytes> decrypt128Ecb(ByteView data, ByteView key);
};

}  // namespace platform::crypto
