#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"

using namespace platform::crypto;

namespace {
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}
Bytes bytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}
}  // namespace

TEST(DigestTest, KnownVectors) {
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
    };
    for (const auto& [input, sha1, sha256, md5] : cases) {
        EXPECT_EQ(Digest::sha1Hex(input), sha1) << input;
        EXPECT_EQ(Digest::sha256Hex(input), sha256) << input;
        EXPECT_EQ(Digest::md5Hex(input), md5) << input;
        EXPECT_EQ(Digest::sha256(input), fromHex(sha256));
    }
}

TEST(AesTest, FirstBlockMatchesPublishedVectors) {
    const Bytes plain = fromHex("00112233445566778899aabbccddeeff");
    // AES-256: with a zero IV the first CBC block is the plain block cipher.
    const auto cbc =
        Aes::encrypt256Cbc(plain, fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
    ASSERT_TRUE(cbc);
    ASSERT_EQ(cbc->size(), 32u);  // a full block of padding follows
    EXPECT_EQ(Bytes(cbc->begin(), cbc->begin() + 16), fromHex("8ea2b7ca516745bfeafc49904b496089"));
    const auto ecb = Aes::encrypt128Ecb(plain, fromHex("000102030405060708090a0b0c0d0e0f"));
    ASSERT_TRUE(ecb);
    EXPECT_EQ(Bytes(ecb->begin(), ecb->begin() + 16), fromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

TEST(AesTest, RoundTripsEveryLengthWithPkcs7Padding) {
    const Bytes key256(32, 7), key128(16, 9), iv(16, 3);
    for (std::size_t n = 0; n <= 33; ++n) {
        Bytes plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 31 + 5);
        const auto cbc = Aes::encrypt256Cbc(plain, key256, iv);
        const auto ecb = Aes::encrypt128Ecb(plain, key128);
        ASSERT_TRUE(cbc && ecb);
        EXPECT_EQ(cbc->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Aes::decrypt256Cbc(*cbc, key256, iv), plain) << n;
        EXPECT_EQ(Aes::decrypt128Ecb(*ecb, key128), plain) << n;
    }
}

TEST(AesTest, BadInputGivesNothing) {
    const Bytes key256(32, 1), key128(16, 1);
    const Bytes sixteen = bytes("0123456789abcdef");  // last byte 'f' is no valid padding
    const auto cipher = Aes::encrypt256Cbc(sixteen, key256);
    const auto cipherEcb = Aes::encrypt128Ecb(sixteen, key128);
    ASSERT_TRUE(cipher && cipherEcb);
    const Bytes firstBlock(cipher->begin(), cipher->begin() + 16);  // decrypts to the text itself: bad padding
    const Bytes firstEcbBlock(cipherEcb->begin(), cipherEcb->begin() + 16);

    EXPECT_FALSE(Aes::decrypt256Cbc(firstBlock, key256));
    EXPECT_FALSE(Aes::decrypt128Ecb(firstEcbBlock, key128));
    EXPECT_FALSE(Aes::decrypt256Cbc(Bytes(), key256));
    EXPECT_FALSE(Aes::decrypt256Cbc(Bytes(15, 0), key256));
    EXPECT_FALSE(Aes::decrypt256Cbc(Bytes(cipher->begin(), cipher->end() - 1), key256));
    EXPECT_FALSE(Aes::decrypt128Ecb(Bytes(17, 0), key128));
    EXPECT_FALSE(Aes::encrypt256Cbc(sixteen, key128));  // key of the wrong size
    EXPECT_FALSE(Aes::encrypt128Ecb(sixteen, key256));
    EXPECT_FALSE(Aes::encrypt256Cbc(sixteen, key256, Bytes(8)));  // IV of the wrong size
    EXPECT_FALSE(Aes::decrypt256Cbc(*cipher, Bytes()));
}

TEST(Base64Test, EncodesAndDecodesStandardVectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"", ""},
                                                                    {"f", "Zg=="},
                                                                    {"fo", "Zm8="},
                                                                    {"foo", "Zm9v"},
                                                                    {"foob", "Zm9vYg=="},
                                                                    {"fooba", "Zm9vYmE="},
                                                                    {"foobar", "Zm9vYmFy"},
                                                                    {"\xff\xfe\xfd", "//79"},
                                                                    {"\xfb\xef", "++8="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(plain), encoded);
        EXPECT_EQ(text(Base64::decode(encoded)), plain) << encoded;
    }
}

TEST(Base64Test, DecodingSkipsForeignCharactersAndStopsAtPadding) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zm9v\nYmFy", "foobar"},
        {" Zm 9v*Y\r\nmF-y ", "foobar"},
        {"Zg==Zm9v", "f"},  // "=" ends the data after the group it closes
        {"Zm8=Zm9v", "fo"},
        {"Zm9vYg", "foob"},  // unpadded tail
        {"Zm9vYmE", "fooba"},
        {"Z", ""},  // one character carries no byte
        {"=Zm9v", ""},
        {"!!!!\xff\x80", ""},
        {"中文Zm9v", "foo"},
    };
    for (const auto& [encoded, plain] : cases) EXPECT_EQ(text(Base64::decode(encoded)), plain) << encoded;
}

TEST(Base64Test, LineLengthBreaksAfterGroupsThatCompleteALine) {
    const Bytes six = bytes("abcdef");
    const Bytes nine = bytes("abcdefghi");
    const std::vector<std::tuple<Bytes, std::size_t, std::string>> cases = {
        {six, 0, "YWJjZGVm"}, {six, 4, "YWJj\nZGVm\n"},    {six, 1, "YWJj\nZGVm\n"},           {six, 8, "YWJjZGVm\n"},
        {six, 9, "YWJjZGVm"}, {nine, 5, "YWJjZGVm\nZ2hp"}, {bytes("abcd"), 4, "YWJj\nZA==\n"}, {Bytes(), 4, ""},
    };
    for (const auto& [data, n, expected] : cases) EXPECT_EQ(Base64::encode(data, n), expected) << n;
}
