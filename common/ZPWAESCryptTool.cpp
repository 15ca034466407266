/*
 * Wraps the platform crypto calls. encrypt turns text into Base64 ciphertext and decrypt reverses
 * it, both with one key derived from kZPWAESCryptKeyText. A failure comes back as "" from encrypt
 * and as none from decrypt.
 */
#include "common/ZPWAESCryptTool.h"

#include "common/ZPWAESCryptKey.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Text.h"

namespace {
const platform::crypto::Bytes& key() {
    // Computed once, on first use, as a function-local static; later calls return the same bytes.
    static const platform::crypto::Bytes k = platform::crypto::Digest::sha256(std::string_view(kZPWAESCryptKeyText));
    return k;
}
}  // namespace

std::string ZPWAESCryptTool::encrypt(const std::optional<std::string>& text) {
    if (!text) return "";
    const auto cipher = platform::crypto::Aes::encrypt256Cbc(platform::crypto::bytesOf(*text), key());
    if (!cipher) return "";
    return platform::crypto::Base64::encode(*cipher);
}

std::optional<std::string> ZPWAESCryptTool::decrypt(const std::string& text) {
    const auto cipher = platform::crypto::Base64::decode(text);
    const auto plain = platform::crypto::Aes::decrypt256Cbc(cipher, key());
    if (!plain) return std::nullopt;
    std::string out(plain->begin(), plain->end());
    // Decrypted bytes that are not valid UTF-8 count as a failure too.
    if (!platform::Text::isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string ZPWAESCryptTool::sha1(const std::string& text) { return platform::crypto::Digest::sha1Hex(text); }
