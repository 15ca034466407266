/*
 * Implements the Encryption group with AES-128-ECB under a key cut from the shared 32-byte buffer.
 */
#include "common/NSDataEncryption.h"

#include "platform/crypto/Aes.h"

using Data = platform::Value::Data;

namespace {
Data key16(const std::string& key) {
    Data buffer = nsdata_detail::keyBuffer(key);
    // Keeps only the first 16 key text bytes: a 20-byte text loses its last 4.
    buffer.resize(16);
    return buffer;
}
}  // namespace

std::optional<Data> AES256ParmEncryptWithKey(const Data& data, const std::string& key) {
    return platform::crypto::Aes::encrypt128Ecb(data, key16(key));
}

std::optional<Data> AES256ParmDecryptWithKey(const Data& data, const std::string& key) {
    return platform::crypto::Aes::decrypt128Ecb(data, key16(key));
}
