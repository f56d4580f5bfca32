/*
 * Checks the text cipher used for profile files against answers computed elsewhere, by its output
 * lengths, by round trips, and by what it refuses. EncryptHelper takes passphrase and salt from
 * the current configuration; the fixture supplies usable test settings, and tests that need others
 * must install them before calling. Failure shows as an empty optional, with the reason given
 * through Decrypt's second argument or the log.
 */
#include "game/profile/EncryptHelper.h"

#include "ProfileTestSupport.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/Crypto.h"
#include "tests/support/TestAccess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using game::EncryptHelper;
using profiletest::ProfileTest;

namespace {

class Cipher : public ProfileTest {};

// Computed outside the game: key and IV as the 48 bytes of
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:abcde123
//     -kdfopt hexsalt:00112233445566778899aabbcc -kdfopt iter:1000 PBKDF2
// (python3 hashlib.pbkdf2_hmac gives the same), then the UTF-16LE bytes of the text through
//   openssl enc -aes-256-cbc -K <first 32 bytes> -iv <next 16 bytes> -base64 -A
struct KnownAnswer {
    const char* clearText;
    const char* cipherText;
};
// Later tests pick entry 3, the JSON text, by position, so new entries belong at the end. Entry 2
// fills one 16-byte block exactly in UTF-16 and therefore takes a second block of padding.
const KnownAnswer kKnownAnswers[] = {
    {"", "eO8KbcqLlXeuexBDIawLkA=="},
    {"1250", "slljD5IRuZxJ0+Zv+ZVTJg=="},
    {"12345678", "cYpuxuTGBxM0wL7B3xSnPMugF6ZR5phdABRrhmyBaOY="},
    {R"([{"level":1,"locked":false,"score":0}])", "A4zkze0zYUIMlYkq8JGojdwRFVpjPPR6RGdoHqxBBY96fBqVpoxEIoZtXP"
                                                  "u57ay4ExDE7cVdWfCuDg+dKSn5IN+5WDSQkqFPNWbYJNtIRoA="},
    {"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9D\x84\x9E", "bh1DixpkZ+syAV3gwNwfQ1haiQP4e8NqTBj+LSWJPgI="},
};

TEST_F(Cipher, EncryptMatchesVectorsComputedWithTheOpensslTool) {
    for (const auto& k : kKnownAnswers) {
        SCOPED_TRACE(k.clearText);
        EXPECT_EQ(EncryptHelper::Encrypt(k.clearText), k.cipherText);
        EXPECT_EQ(EncryptHelper::Decrypt(k.cipherText), k.clearText);
    }
}

// Players' enciphered files must stay readable by every later build: pins the shipped settings.
TEST_F(Cipher, ShippedSettingsAreUsableAndUnchanged) {
    ASSERT_TRUE(platform::Config::load(platform::Resources::assetsDir() / "config.json"));
    EXPECT_TRUE(EncryptHelper::ready());
    EXPECT_EQ(EncryptHelper::Encrypt("0"), "Ufg18h8zHVCjXFhQ3tGLbQ==");
}

// Padding always adds between 1 and 16 bytes, so empty text gives one full block: 16 bytes, which
// Base64 writes as 24 characters ending in two equals signs.
TEST_F(Cipher, EmptyTextIsOneBlockOfPadding) {
    const auto cipher = EncryptHelper::Encrypt("");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 24u);
    EXPECT_TRUE(cipher->ends_with("=="));
}

TEST_F(Cipher, LengthFollowsTheUtf16CodeUnitCount) {
    // "é" is one UTF-16 code unit (two UTF-8 bytes), "𝄞" two code units (four UTF-8 bytes).
    for (int units = 0; units <= 40; ++units) {
        std::string text;
        // Both characters are one UTF-16 unit but differ in UTF-8 length, so a size based on UTF-8
        // bytes would miss the expected value for some lengths.
        for (int i = 0; i < units; ++i)
            text += (i % 3 == 0) ? "\xC3\xA9" : "a";
        const auto cipher = EncryptHelper::Encrypt(text);
        ASSERT_TRUE(cipher);
        const auto bytes = platform::crypto::base64Decode(*cipher);
        ASSERT_TRUE(bytes);
        // Two bytes per unit, rounded up to whole blocks with at least one byte of padding. Seven
        // units are 14 bytes and give 16; eight are 16 bytes and give 32.
        EXPECT_EQ(bytes->size(), static_cast<std::size_t>(16 * (2 * units / 16 + 1)))
            << units << " code units";
    }
    const auto surrogatePair =
        platform::crypto::base64Decode(*EncryptHelper::Encrypt("1234567\xF0\x9D\x84\x9E"));
    EXPECT_EQ(surrogatePair->size(), 32u); // 9 code units
}

// Key and IV come from the settings alone, with nothing random per call. The wallet tests depend
// on this when they compare stored text with a fresh Encrypt result.
TEST_F(Cipher, SameTextGivesSameCipherText) {
    const std::string text = R"({"coins": 1000, "name": "night"})";
    EXPECT_EQ(EncryptHelper::Encrypt(text), EncryptHelper::Encrypt(text));
}

TEST_F(Cipher, RoundTripKeepsAnyText) {
    // The explicit length 8 keeps the text after the embedded NUL, which construction from a plain
    // C string would drop.
    const std::string texts[] = {
        "plain ascii",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
        "\xD0\xBA\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0",
        "emoji \xF0\x9F\x98\x80\xF0\x9F\x8E\xAE and \xEF\xBF\xBF",
        std::string("with\0nul", 8),
        std::string(1000, 'x') + "\n\t\r",
    };
    for (const auto& t : texts) {
        const auto cipher = EncryptHelper::Encrypt(t);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->find_first_of(" \n\r"), std::string::npos) << "one line of Base64";
        EXPECT_EQ(EncryptHelper::Decrypt(*cipher), t);
    }
}

TEST_F(Cipher, BlanksInPlaceOfPlusSignsAreRepaired) {
    for (const auto& k : kKnownAnswers) {
        std::string damaged = k.cipherText;
        if (damaged.find('+') == std::string::npos)
            continue;
        // A blank is not a Base64 character, so Decrypt can turn each one back into a plus sign
        // without ambiguity. Vectors without a plus are skipped, as they would prove nothing here.
        std::replace(damaged.begin(), damaged.end(), '+', ' ');
        EXPECT_EQ(EncryptHelper::Decrypt(damaged), k.clearText);
    }
}

TEST_F(Cipher, DecryptRefusesWhatIsNotItsCipherText) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Entry 3 is 80 bytes of cipher text. Its first 44 characters decode to 33 bytes, which is no
    // whole number of blocks; 64 give exactly three blocks, but the final padding is gone; 45 do
    // not even form whole Base64 groups of four.
    const Case cases[] = {
        {"plain JSON", R"([{"level":1,"locked":false,"score":0}])"},
        {"Base64 of 3 bytes", "AAAA"},
        {"truncated cipher text", std::string(kKnownAnswers[3].cipherText).substr(0, 44)},
        {"truncated at a block boundary", std::string(kKnownAnswers[3].cipherText).substr(0, 64)},
        {"cut inside a group", std::string(kKnownAnswers[3].cipherText).substr(0, 45)},
        {"empty", ""},
        {"line break inside", "eO8KbcqLlXeu\nexBDIawLkA=="},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(EncryptHelper::Decrypt(c.text, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST_F(Cipher, OtherPassphraseDoesNotDecipher) {
    // Enciphered before the settings change, so the later Decrypt works with a key that does not
    // belong to the text.
    const std::string cipher = *EncryptHelper::Encrypt(R"({"weapons":[1,2,3]})");
    auto other = profiletest::testConfig();
    other["cipher"]["passphrase"] = "zzzzz999";
    platform::TestAccess::setConfig(other);
    EXPECT_FALSE(EncryptHelper::Decrypt(cipher));
}

TEST_F(Cipher, BadSettingsRefuseToEncipherAndAreLogged) {
    struct Case {
        const char* name;
        // Json rather than string, so a case can hold a number or, for the salt, null to mean that
        // the key is removed.
        platform::Json passphrase;
        platform::Json salt;
    };
    // The first three cases each break the form of five lower-case letters followed by three
    // digits.
    const Case cases[] = {
        {"upper-case letters", "Abcde123", profiletest::kTestSalt},
        {"four letters", "abcd1234", profiletest::kTestSalt},
        {"too long", "abcde1234", profiletest::kTestSalt},
        {"passphrase not a string", 12345678, profiletest::kTestSalt},
        {"salt of 12 bytes", profiletest::kTestPassphrase, "00112233445566778899aabb"},
        {"salt not hex", profiletest::kTestPassphrase, "00112233445566778899aabbzz"},
        {"salt missing", profiletest::kTestPassphrase, nullptr},
    };
    for (const auto& c : cases) {
        auto config = profiletest::testConfig();
        config["cipher"]["passphrase"] = c.passphrase;
        if (c.salt.is_null())
            config["cipher"].erase("salt");
        else
            config["cipher"]["salt"] = c.salt;
        platform::TestAccess::setConfig(config);
        platform::Log::clearCapture();
        EXPECT_FALSE(EncryptHelper::ready()) << c.name;
        EXPECT_FALSE(EncryptHelper::Encrypt("0")) << c.name;
        EXPECT_TRUE(rt.logged("cipher")) << c.name;
    }
}

TEST_F(Cipher, LineBreaksAroundTheCipherTextAreIgnored) {
    const std::string clear = R"({"coins": 1200})";
    const std::string cipher = *EncryptHelper::Encrypt(clear);
    // Only the ends are trimmed; a line break inside the cipher text is refused, as an earlier
    // test shows.
    for (const std::string& stored : {cipher + "\n", cipher + "\r\n", "\n" + cipher + "\n\n", cipher + "\t"})
        EXPECT_EQ(EncryptHelper::Decrypt(stored).value_or("(refused)"), clear);
}

} // namespace
