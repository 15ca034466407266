/*
 * Implements the AES256 group by handing a 32-byte key buffer to the platform's AES-256-CBC calls
 * and by wrapping the platform Base64 codec; the Encryption group reuses the same key buffer.
 */
#include "common/NSDataAES256.h"

#include <algorithm>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

using Data = platform::Value::Data;

namespace nsdata_detail {
Data keyBuffer(const std::string& key) {
    // Example: a 40-byte key text keeps only its first 32 bytes, and a 5-byte one is followed by
    // 27 zero bytes.
    Data buffer(32, 0);
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), buffer.size()), buffer.begin());
    return buffer;
}
}  // namespace nsdata_detail

std::optional<Data> AES256EncryptWithKey(const Data& data, const std::string& key) {
    return platform::crypto::Aes::encrypt256Cbc(data, nsdata_detail::keyBuffer(key));
}

std::optional<Data> AES256DecryptWithKey(const Data& data, const std::string& key) {
    return platform::crypto::Aes::decrypt256Cbc(data, nsdata_detail::keyBuffer(key));
}

// The class-style and instance-style names share one body and give the same result.
Data dataWithBase64EncodedString(const std::optional<std::string>& text) { return initWithBase64EncodedString(text); }

Data initWithBase64EncodedString(const std::optional<std::string>& text) {
    if (!text) return {};
    return platform::crypto::Base64::decode(*text);
}

// Line length 0 asks the codec for no line breaks.
std::string base64Encoding(const Data& data) { return base64EncodingWithLineLength(data, 0); }

std::string base64EncodingWithLineLength(const Data& data, std::size_t lineLength) {
    return platform::crypto::Base64::encode(data, lineLength);
}
