#pragma once
// The AES256 group of data operations: AES-256-CBC (zero IV, PKCS#7) under a key text whose UTF-8 bytes fill a
// zero-padded 32-byte key (the text is not hashed; bytes past 32 are ignored), and Base64 text conversions.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// None when the cipher fails (for decryption: wrong padding, a length that is not a multiple of 16).
std::optional<platform::Value::Data> AES256EncryptWithKey(const platform::Value::Data& data, const std::string& key);
std::optional<platform::Value::Data> AES256DecryptWithKey(const platform::Value::Data& data, const std::string& key);

// Decodes Base64 from the text's ASCII bytes: characters outside the alphabet are skipped, "=" ends the data after
// the group it closes; no text gives empty data.
platform::Value::Data dataWithBase64EncodedString(const std::optional<std::string>& text);
platform::Value::Data initWithBase64EncodedString(const std::optional<std::string>& text);

// Base64 without line breaks.
std::string base64Encoding(const platform::Value::Data& data);
// Base64 with "\n" after each group of four characters that completes at least `lineLength` characters since the
// last break (0: no breaks).
std::string base64EncodingWithLineLength(const platform::Value::Data& data, std::size_t lineLength);

namespace nsdata_detail {
// The key buffer shared by the AES256 and Encryption groups: the key text's UTF-8 bytes, zero-padded to 32.
platform::Value::Data keyBuffer(const std::string& key);
}  // namespace nsdata_detail
