#include "platform/crypto/Base64.h"

#include <array>

namespace platform::crypto {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeTable() {
    std::array<int, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kTable = makeTable();
}  // namespace

std::string Base64::encode(ByteView data, std::size_t lineLength) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4 + (lineLength ? data.size() / lineLength + 2 : 0));
    std::size_t sinceBreak = 0;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = data.size() - i < 3 ? data.size() - i : 3;
        const std::uint32_t group = (std::uint32_t(data[i]) << 16) | (n > 1 ? std::uint32_t(data[i + 1]) << 8 : 0) |
                                    (n > 2 ? std::uint32_t(data[i + 2]) : 0);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[group & 63] : '=';
        sinceBreak += 4;
        if (lineLength > 0 && sinceBreak >= lineLength) {
            out += '\n';
            sinceBreak = 0;
        }
    }
    return out;
}

Bytes Base64::decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '=') break;
        const int v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) continue;
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // A partial group: two characters carry one byte, three carry two; a single character carries none.
    if (count >= 2) {
        group <<= 6 * (4 - count);
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (count == 3) out.push_back(static_cast<std::uint8_t>(group >> 8));
    }
    return out;
}

}  // namespace platform::crypto
