#pragma once
// The Encryption group of data operations: AES with a 128-bit key in ECB mode with PKCS#7 padding, the key being
// the first 16 bytes of the zero-padded key buffer made from the key text.

#include <optional>
#include <string>

#include "common/NSDataAES256.h"

std::optional<platform::Value::Data> AES256ParmEncryptWithKey(const platform::Value::Data& data,
                                                              const std::string& key);
std::optional<platform::Value::Data> AES256ParmDecryptWithKey(const platform::Value::Data& data,
                                                              const std::string& key);
