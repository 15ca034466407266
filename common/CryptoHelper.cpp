#include "common/CryptoHelper.h"

#include "common/NSDataAES256.h"
#include "platform/foundation/Text.h"

namespace {
using Data = platform::Value::Data;
// A key text of length 0: the key buffer stays all zero bytes.
std::string key() { return {}; }
}  // namespace

std::string CryptoHelper::Encrypt(const std::string& text) {
    const auto cipher = AES256EncryptWithKey(Data(text.begin(), text.end()), key());
    return cipher ? base64Encoding(*cipher) : std::string();
}

std::optional<std::string> CryptoHelper::Decrypt(const std::string& text) {
    const auto plain = AES256DecryptWithKey(dataWithBase64EncodedString(text), key());
    if (!plain) return std::nullopt;
    std::string out(plain->begin(), plain->end());
    if (!platform::Text::isValidUtf8(out)) return std::nullopt;
    return out;
}
