#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

namespace platform::crypto {
namespace {
Bytes digest(const EVP_MD* md, ByteView data) {
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1) return {};
    out.resize(length);
    return out;
}
}  // namespace

Bytes Digest::sha1(ByteView data) { return digest(EVP_sha1(), data); }
Bytes Digest::sha256(ByteView data) { return digest(EVP_sha256(), data); }
Bytes Digest::md5(ByteView data) { return digest(EVP_md5(), data); }

std::string Digest::hex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const auto b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

}  // namespace platform::crypto
