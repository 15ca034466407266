/*
 * Checks the byte-level AES and Base64 helpers and the CryptoHelper text wrapper built on them:
 * how key text becomes a key, round trips, rejection of bad lengths, and decryption of text that
 * doesn't decode. Small helpers turn text and hex into byte buffers and cut out the first 16-byte
 * block, so a result can be compared with a fixed ciphertext whatever padding follows it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CryptoHelper.h"
#include "common/NSDataAES256.h"
#include "common/NSDataEncryption.h"

using Data = platform::Value::Data;

namespace {
Data bytes(std::string_view s) {
    return Data(s.begin(), s.end());
}
// Reads two hex digits at a time; because the loop needs i + 1 < size, an odd trailing digit is
// dropped.
Data fromHex(std::string_view hex) {
    Data out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}
// Compares only the first 16 bytes, one AES block, so padding blocks after it don't matter; an
// empty optional gives an empty buffer, which then fails the comparison.
Data firstBlock(const std::optional<Data>& d) {
    return d ? Data(d->begin(), d->begin() + 16) : Data();
}
// Gives the bytes 0, 1, ..., n-1, so keyOfBytes(16) is a prefix of keyOfBytes(32) and the two
// results show whether bytes past the sixteenth are used.
std::string keyOfBytes(int n) {
    std::string key;
    for (int i = 0; i < n; ++i) key += static_cast<char>(i);
    return key;
}
}  // namespace

TEST(NSDataAES256Test, KeyTextBytesAreTheKeyWithoutHashing) {
    const Data plain = fromHex("00112233445566778899aabbccddeeff");
    // A 32-byte key text is used as it stands; the Encryption group uses its first 16 bytes with AES-128 ECB.
    EXPECT_EQ(firstBlock(AES256EncryptWithKey(plain, keyOfBytes(32))), fromHex("8ea2b7ca516745bfeafc49904b496089"));
    EXPECT_EQ(firstBlock(AES256ParmEncryptWithKey(plain, keyOfBytes(16))), fromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    // Equal outputs for the 32-byte and 16-byte keys show that the Parm functions ignore every key
    // byte past the sixteenth.
    EXPECT_EQ(AES256ParmEncryptWithKey(plain, keyOfBytes(32)), AES256ParmEncryptWithKey(plain, keyOfBytes(16)));
    // Shorter keys are padded with zero bytes.
    EXPECT_EQ(AES256EncryptWithKey(plain, "abc"), AES256EncryptWithKey(plain, std::string("abc\0\0\0", 6)));
    EXPECT_NE(AES256EncryptWithKey(plain, "abc"), AES256EncryptWithKey(plain, "abd"));
}

TEST(NSDataAES256Test, RoundTripsAndRejectsWrongKeyOrLength) {
    // The texts cover the empty case, one byte, exactly one block and multi-byte UTF-8, so padding
    // is checked at zero, partial and whole-block lengths.
    for (const std::string text : {"", "x", "0123456789abcdef", "数据加密"}) {
        const auto cipher = AES256EncryptWithKey(bytes(text), "key");
        ASSERT_TRUE(cipher);
        EXPECT_EQ(AES256DecryptWithKey(*cipher, "key"), bytes(text));
        const auto wrong = AES256DecryptWithKey(*cipher, "other key");
        // A wrong key may either fail or produce other bytes; the test accepts both and rejects
        // only getting the plain text back.
        EXPECT_TRUE(!wrong || *wrong != bytes(text));
        const auto parm = AES256ParmEncryptWithKey(bytes(text), "key");
        ASSERT_TRUE(parm);
        EXPECT_EQ(AES256ParmDecryptWithKey(*parm, "key"), bytes(text));
    }
    // Input that isn't a whole number of 16-byte blocks is refused: 15 bytes, 31 bytes, and an
    // empty buffer.
    EXPECT_FALSE(AES256DecryptWithKey(Data(15, 1), "key"));
    EXPECT_FALSE(AES256ParmDecryptWithKey(Data(31, 1), "key"));
    EXPECT_FALSE(AES256DecryptWithKey(Data(), "key"));
}

TEST(NSDataAES256Test, Base64Forms) {
    // A line length of 4 splits "YWJjZGVm" into two four-character lines, and each line ends with
    // a newline, the last one included.
    EXPECT_EQ(base64EncodingWithLineLength(bytes("abcdef"), 4), "YWJj\nZGVm\n");
    EXPECT_EQ(base64Encoding(bytes("abcdef")), "YWJjZGVm");
    EXPECT_EQ(base64Encoding(Data()), "");
    EXPECT_EQ(dataWithBase64EncodedString(std::string("YWJj\nZGVm\n")), bytes("abcdef"));
    // Decoding stops at the first padding, so "YQ==" gives "a" and the "YWJj" after it is ignored.
    EXPECT_EQ(initWithBase64EncodedString(std::string("YQ==YWJj")), bytes("a"));
    // A missing string decodes to an empty buffer, not to a failure.
    EXPECT_EQ(dataWithBase64EncodedString(std::nullopt), Data());
}

TEST(CryptoHelperTest, DecryptReversesEncryptAndEncryptIsStable) {
    for (const std::string text : {"", "hello", "0123456789abcdef0", "中文与emoji😀"}) {
        const std::string encrypted = CryptoHelper::Encrypt(text);
        // Encrypting the same text twice gives the same output, so tests and stored values can
        // compare ciphertext directly.
        EXPECT_EQ(CryptoHelper::Encrypt(text), encrypted);
        // The output is single-line Base64, with none of the line breaks that
        // base64EncodingWithLineLength would add.
        EXPECT_EQ(encrypted.find('\n'), std::string::npos);
        EXPECT_EQ(CryptoHelper::Decrypt(encrypted), text);
    }
    // The key buffer is all zero bytes.
    EXPECT_EQ(CryptoHelper::Encrypt("hello"),
              base64Encoding(*AES256EncryptWithKey(bytes("hello"), std::string(32, '\0'))));
}

TEST(CryptoHelperTest, DecryptOfBadTextGivesNothing) {
    // The ciphertext is sound but its plain bytes aren't valid UTF-8, so only the final conversion
    // to text can fail.
    const std::string notUtf8 = base64Encoding(*AES256EncryptWithKey(bytes("\xc3\x28"), ""));
    // Each text fails at a different stage: empty input, text that isn't Base64, decoded bytes
    // shorter than a block, a full block, and plain bytes that aren't UTF-8.
    for (const std::string text : {"", "%%%%", "YWJj", "AAAAAAAAAAAAAAAAAAAAAA==", notUtf8.c_str()})
        EXPECT_FALSE(CryptoHelper::Decrypt(text)) << text;
}
