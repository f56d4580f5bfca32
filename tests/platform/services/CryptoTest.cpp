/*
 * Checks key derivation, AES-256-CBC and Base64 against published vectors, and checks that bad
 * input is refused. Binary values are written as hex text: unhex turns them into bytes for the
 * calls and hex turns results back for comparing. The functions under test return an optional-like
 * result that is empty on refusal, so a test asserts that it holds a value before reading it or
 * expects it to be empty. The tests share no state and can run in any order.
 */
#include "platform/services/Crypto.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform::crypto;

namespace {

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Read as unsigned so that bytes from 0x80 up do not give a negative index: 0xa5 becomes
    // digits 10 and 5, "a5".
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string unhex(std::string_view h) {
    std::string out;
    // Takes two digits at a time; a lone last digit is dropped, and text that is not hex makes
    // std::stoi throw.
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

// RFC 6070 test vectors for PBKDF2-HMAC-SHA1.
TEST(Pbkdf2HmacSha1, MatchesRfc6070) {
    struct Case {
        // Strings and not char pointers, because the last case has zero bytes inside and gives its
        // lengths, 9 and 5, explicitly.
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* expected;
    };
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        // A refusal becomes an empty string, which fails the comparison instead of reading an
        // empty result.
        EXPECT_EQ(hex(pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length).value_or("")), c.expected)
            << c.password << " x" << c.iterations;
    }
}

// PBKDF2 with SHA-1 makes blocks of 20 bytes that do not depend on the length asked for: 32 bytes
// take two blocks and 48 take three, with the same beginning.
TEST(Pbkdf2HmacSha1, LongerOutputExtendsTheSameStream) {
    const auto key = pbkdf2HmacSha1("abcde123", unhex("00112233445566778899aabbcc"), 1000, 32);
    const auto stream = pbkdf2HmacSha1("abcde123", unhex("00112233445566778899aabbcc"), 1000, 48);
    ASSERT_TRUE(key && stream);
    EXPECT_EQ(stream->substr(0, 32), *key);
    // openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:abcde123
    //   -kdfopt hexsalt:00112233445566778899aabbcc -kdfopt iter:1000 PBKDF2
    EXPECT_EQ(hex(*stream), "a46bd2934256cdefe036952fd37ca2903fcab3de0046ef3cca44f86b7e35a795"
                            "d29c4842e25f4e7b6594b38e890d0953");
}

// NIST SP 800-38A F.2.5 (CBC-AES256) for the first block; PKCS#7 then adds a whole block.
TEST(Aes256Cbc, MatchesNistVectorAndPadsAWholeBlock) {
    const std::string key = unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = unhex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = unhex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = aes256CbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    // 16 bytes of text fill a block, so the padding takes another 16.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(hex(cipher->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(aes256CbcDecrypt(key, iv, *cipher), plain);
}

TEST(Aes256Cbc, PaddedLengthIsTheNextWholeBlock) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    // Lengths on both sides of a block's edge: 15 gives 16, 16 gives 32, and 100 gives 16 * 7 =
    // 112.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        const std::string plain(n, 'p');
        const auto cipher = aes256CbcEncrypt(key, iv, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(aes256CbcDecrypt(key, iv, *cipher), plain) << n;
    }
}

TEST(Aes256Cbc, RefusesBadKeysAndDamagedInput) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    // The text has 17 characters, so the cipher is two blocks and the cuts below fall inside it.
    const std::string cipher = *aes256CbcEncrypt(key, iv, "some profile text");
    EXPECT_FALSE(aes256CbcEncrypt(key.substr(0, 16), iv, "x")) << "AES-128 key";
    EXPECT_FALSE(aes256CbcEncrypt(key, iv.substr(0, 8), "x")) << "short IV";
    EXPECT_FALSE(aes256CbcDecrypt(key, iv, "")) << "no block at all";
    EXPECT_FALSE(aes256CbcDecrypt(key, iv, cipher.substr(0, 31))) << "not whole blocks";
    // The one block left decrypts to "some profile tex", and its last byte is no valid padding
    // length.
    EXPECT_FALSE(aes256CbcDecrypt(key, iv, cipher.substr(0, 16))) << "padding block cut off";
    // A wrong key is noticed by the padding it leaves. Key, IV and text are fixed, so the outcome
    // is the same on each run.
    EXPECT_FALSE(aes256CbcDecrypt(std::string(32, 'K'), iv, cipher)) << "other key";
}

// RFC 4648 section 10.
TEST(Base64, MatchesRfc4648) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain);
    }
}

TEST(Base64, EncodesAllByteValuesOnOneLine) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    // The right side is built first, from 256 bytes twice, so the result is 768 bytes.
    bytes += bytes + bytes;
    const std::string text = base64Encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Three bytes make four characters, rounded up to whole groups: 768 bytes give 1024, long
    // enough for line wrapping to show.
    EXPECT_EQ(text.size(), 4 * ((bytes.size() + 2) / 3));
    EXPECT_EQ(base64Decode(text), bytes);
}

TEST(Base64, DecodeIsStrict) {
    // Missing or misplaced padding, white space, the URL alphabet's - and _, and plain JSON are
    // each refused and not skipped over.
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v YmFy", "Zm9v\n", " Zm9v", "Zm=v", "Zm9-", "Zm9_", "=Zm9", "{\"a\":1}"})
        EXPECT_FALSE(base64Decode(bad)) << '"' << bad << '"';
}

} // namespace
