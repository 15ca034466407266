#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform::crypto {
namespace {
std::optional<Bytes> run(const EVP_CIPHER* cipher, bool encrypt, ByteView data, ByteView key, ByteView iv) {
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) return std::nullopt;
    const auto ivLength = static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher));
    const std::uint8_t zeroIv[Aes::kBlockSize] = {};
    if (!iv.empty() && iv.size() != ivLength) return std::nullopt;
    const std::uint8_t* ivBytes = ivLength == 0 ? nullptr : (iv.empty() ? zeroIv : iv.data());
    if (data.size() > static_cast<std::size_t>(INT_MAX) - Aes::kBlockSize) return std::nullopt;
    if (!encrypt && data.size() % Aes::kBlockSize != 0) return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), ivBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    Bytes out(data.size() + Aes::kBlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}
}  // namespace

std::optional<Bytes> Aes::encrypt256Cbc(ByteView data, ByteView key, ByteView iv) {
    return run(EVP_aes_256_cbc(), true, data, key, iv);
}
std::optional<Bytes> Aes::decrypt256Cbc(ByteView data, ByteView key, ByteView iv) {
    return run(EVP_aes_256_cbc(), false, data, key, iv);
}
std::optional<Bytes> Aes::encrypt128Ecb(ByteView data, ByteView key) {
    return run(EVP_aes_128_ecb(), true, data, key, {});
}
std::optional<Bytes> Aes::decrypt128Ecb(ByteView data, ByteView key) {
    return run(EVP_aes_128_ecb(), false, data, key, {});
}

}  // namespace platform::crypto
