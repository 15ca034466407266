/*
 * Checks the AES tool against the openssl command line and against itself. Encrypt must match
 * openssl's AES-256-CBC output, with a key made from the SHA-256 of the key text and an all-zero
 * IV, as one line of base64. Decrypt must reverse encrypt, skip characters outside the base64
 * alphabet, and give nothing for input it cannot turn back into text. The openssl comparison is
 * skipped where the command is missing, while the round-trip and damage checks run everywhere. The
 * sha1 helper is checked on two known inputs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/ZPWAESCryptKey.h"
#include "common/ZPWAESCryptTool.h"
#include "platform/crypto/Digest.h"

namespace {
// `command -v` exits with zero only when openssl is found on the path.
bool haveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

// Encrypts `plain` with the openssl command line tool: AES-256-CBC, key = SHA-256 of the key text, zero IV.
std::optional<std::string> opensslEncrypt(const std::string& plain) {
    // Adding the process id to the name keeps test processes running side by side from sharing one
    // input file.
    const auto input = std::filesystem::temp_directory_path() / ("zpw-aes-input-" + std::to_string(::getpid()));
    std::ofstream(input, std::ios::binary) << plain;
    // `-K` takes the key as hex, so the 64 hex digits of the digest become a 32-byte key. The 32
    // zero digits make a 16-byte IV, and `-A` keeps the base64 on one line.
    const std::string command = "openssl enc -aes-256-cbc -K " +
                                platform::crypto::Digest::sha256Hex(kZPWAESCryptKeyText) + " -iv " +
                                std::string(32, '0') + " -base64 -A -in " + input.string();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = ::pclose(pipe);
    std::filesystem::remove(input);
    // A failing openssl run gives nothing, which stops the comparison test at its ASSERT.
    if (status != 0) return std::nullopt;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The texts are empty, one exact 16-byte block (padding then adds a whole block), multi-byte UTF-8
// (including an emoji), and 100 bytes spanning several blocks.
const std::vector<std::string> kTexts = {"", "13800138000", "abcdefghijklmnop", "token-with-🙂-emoji",
                                         "商户登录名", std::string(100, 'x')};
}  // namespace

TEST(ZPWAESCryptToolTest, KeyTextIsSixteenLowerCaseLetters) {
    const std::string key = kZPWAESCryptKeyText;
    ASSERT_EQ(key.size(), 16u);
    for (char c : key) EXPECT_TRUE(c >= 'a' && c <= 'z') << key;
}

TEST(ZPWAESCryptToolTest, EncryptMatchesOpensslCommandLine) {
    if (!haveOpenssl()) GTEST_SKIP() << "openssl command not installed";
    for (const auto& text : kTexts) {
        const auto expected = opensslEncrypt(text);
        ASSERT_TRUE(expected) << text;
        EXPECT_EQ(ZPWAESCryptTool::encrypt(text), *expected) << text;
    }
}

TEST(ZPWAESCryptToolTest, EncryptIsDeterministicAndDecryptReverses) {
    for (const auto& text : kTexts) {
        const std::string stored = ZPWAESCryptTool::encrypt(text);
        EXPECT_EQ(ZPWAESCryptTool::encrypt(text), stored);
        EXPECT_EQ(stored.find('\n'), std::string::npos);
        EXPECT_EQ(stored.size() % 4, 0u);
        EXPECT_EQ(ZPWAESCryptTool::decrypt(stored), text) << text;
    }
    // No bytes pad to one 16-byte block. Base64 then turns the 16 bytes into 6 groups of 4, which
    // is 24 characters.
    EXPECT_EQ(ZPWAESCryptTool::encrypt(std::string()).size(), 24u);  // one block of padding
    EXPECT_EQ(ZPWAESCryptTool::encrypt(std::nullopt), "");
}

TEST(ZPWAESCryptToolTest, DecryptSkipsCharactersOutsideTheAlphabet) {
    std::string stored = ZPWAESCryptTool::encrypt(std::string("13800138000"));
    // The newline, the space and the asterisk all lie outside the base64 alphabet. Decrypt must
    // drop them and still give the original.
    stored.insert(8, "\n ");
    stored.insert(2, "*");
    EXPECT_EQ(ZPWAESCryptTool::decrypt(stored), "13800138000");
}

TEST(ZPWAESCryptToolTest, DecryptOfDamagedTextGivesNothing) {
    const std::string full = ZPWAESCryptTool::encrypt(std::string("0123456789abcdef"));  // two blocks
    std::string changed = ZPWAESCryptTool::encrypt(std::string("18600000000"));
    // The text is 11 bytes, so it encrypts to a single block. Changing one character garbles that
    // block, so decrypt either rejects the padding or returns other text.
    changed[5] = changed[5] == 'A' ? 'B' : 'A';
    const std::vector<std::string> damaged = {
        "",
        "!!!!",
        "abcd",                                   // three bytes: not whole blocks
        full.substr(0, 24),                       // first block alone: its last byte is no padding
        ZPWAESCryptTool::encrypt(std::string("\xff\xfe\x80")),  // decrypts to invalid UTF-8
        changed,                                  // wrong padding or different text, never a crash
    };
    for (const auto& text : damaged) {
        const auto plain = ZPWAESCryptTool::decrypt(text);
        EXPECT_TRUE(!plain || *plain != "18600000000") << text;
        if (text != changed) {
            EXPECT_FALSE(plain) << text;
        }
    }
}

TEST(ZPWAESCryptToolTest, Sha1IsLowerCaseHex) {
    // These are the well-known SHA-1 digests of "abc" and of the empty string.
    EXPECT_EQ(ZPWAESCryptTool::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ZPWAESCryptTool::sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}
