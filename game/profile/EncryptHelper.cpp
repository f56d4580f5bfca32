/*
 * Turns a text into one Base64 line and back, with key material made from two configured settings.
 * Both directions take the settings from cipherSettings and stretch them in deriveKeyAndIv;
 * Encrypt goes through UTF-16LE, AES and Base64, and Decrypt undoes these steps in reverse. Each
 * stage gives an empty optional on failure, which ends the call. Encrypt reports a failure to the
 * log, while Decrypt names the failing stage through why.
 */
#include "game/profile/EncryptHelper.h"

#include "game/profile/ProfileFile.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/services/Crypto.h"

#include <algorithm>

namespace game {

namespace {

struct CipherSettings {
    std::string passphrase;
    std::string salt; // 13 raw bytes
};

// Exactly eight characters, a to z in the first five and 0 to 9 in the last three. The size test
// comes first because the iterator offsets of 5 rely on it.
bool isPassphraseForm(std::string_view p) {
    if (p.size() != 8)
        return false;
    return std::all_of(p.begin(), p.begin() + 5, [](char c) { return c >= 'a' && c <= 'z'; }) &&
           std::all_of(p.begin() + 5, p.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns -1 for a character that is no hex digit, a value no digit can give.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodeHex(std::string_view hex) {
    // An odd count would leave the last digit without a partner, and the loop reads hex[i + 1].
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]);
        const int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "4f" gives 4 * 16 + 15 = 79, stored as one raw byte.
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// Read from the configuration on every call, like the derivation itself: nothing is cached.
std::optional<CipherSettings> cipherSettings() {
    loadDefaultConfigIfNeeded();
    const auto passphrase = platform::Config::requireString("cipher/passphrase");
    const auto saltHex = platform::Config::requireString("cipher/salt");
    if (!passphrase || !saltHex)
        return std::nullopt;
    // A bad passphrase does not return at once, so a bad salt is logged in the same call.
    bool usable = true;
    if (!isPassphraseForm(*passphrase)) {
        platform::log::error("cipher passphrase in {} is not five lower-case letters and three digits",
                             platform::Config::file().string());
        usable = false;
    }
    auto salt = decodeHex(*saltHex);
    if (!salt || salt->size() != EncryptHelper::kSaltSize) {
        platform::log::error("cipher salt in {} is not {} bytes written as {} hex digits",
                             platform::Config::file().string(), EncryptHelper::kSaltSize,
                             2 * EncryptHelper::kSaltSize);
        usable = false;
    }
    if (!usable)
        return std::nullopt;
    return CipherSettings{*passphrase, std::move(*salt)};
}

struct KeyAndIv {
    std::string key;
    std::string iv;
};

// Key and IV are consecutive takes from one derivation stream, not two derivations.
std::optional<KeyAndIv> deriveKeyAndIv(const CipherSettings& settings) {
    const auto stream =
        platform::crypto::pbkdf2HmacSha1(settings.passphrase, settings.salt, EncryptHelper::kIterations,
                                         EncryptHelper::kKeySize + EncryptHelper::kIvSize);
    if (!stream)
        return std::nullopt;
    // Bytes 0 to 31 of the 48 become the key and bytes 32 to 47 the IV. Changing a size or the
    // order would leave existing files undecipherable.
    return KeyAndIv{stream->substr(0, EncryptHelper::kKeySize),
                    stream->substr(EncryptHelper::kKeySize, EncryptHelper::kIvSize)};
}

void setWhy(std::string* why, std::string_view text) {
    if (why)
        *why = text;
}

} // namespace

std::optional<std::string> EncryptHelper::Encrypt(std::string_view clearText) {
    const auto settings = cipherSettings();
    if (!settings)
        return std::nullopt;
    const auto keys = deriveKeyAndIv(*settings);
    if (!keys) {
        platform::log::error("the profile cipher's key derivation failed");
        return std::nullopt;
    }
    // Decrypt expects UTF-16LE bytes under the cipher, so this conversion and the one there must
    // change together.
    const auto cipher =
        platform::crypto::aes256CbcEncrypt(keys->key, keys->iv, platform::utf8ToUtf16le(clearText));
    if (!cipher) {
        platform::log::error("the profile cipher failed to encipher a text");
        return std::nullopt;
    }
    return platform::crypto::base64Encode(*cipher);
}

std::optional<std::string> EncryptHelper::Decrypt(std::string_view cipherText, std::string* why) {
    // Line breaks and tabs around the text (an editor's final newline) are not part of it. Blanks
    // are left for the "+" repair, since a trailing blank may be a "+" that lost its way.
    constexpr std::string_view kAround = "\r\n\t\v\f";
    const std::size_t first = cipherText.find_first_not_of(kAround);
    // A text of nothing but line breaks and tabs becomes an empty view, since substr with npos as
    // its start would throw.
    cipherText = first == std::string_view::npos
                     ? std::string_view()
                     : cipherText.substr(first, cipherText.find_last_not_of(kAround) - first + 1);
    std::string repaired(cipherText);
    // Base64 has no blank in its alphabet, so the swap cannot alter a correct character.
    std::replace(repaired.begin(), repaired.end(), ' ', '+');
    const auto bytes = platform::crypto::base64Decode(repaired);
    if (!bytes) {
        setWhy(why, "it is not Base64 text");
        return std::nullopt;
    }
    // The settings are read only after the text has proved to be Base64, so a damaged text is
    // reported as such even when the configuration is unusable too.
    const auto settings = cipherSettings();
    if (!settings) {
        setWhy(why, "the cipher settings are unusable");
        return std::nullopt;
    }
    const auto keys = deriveKeyAndIv(*settings);
    if (!keys) {
        setWhy(why, "the key derivation failed");
        return std::nullopt;
    }
    const auto clear = platform::crypto::aes256CbcDecrypt(keys->key, keys->iv, *bytes);
    if (!clear) {
        setWhy(why, "it does not decipher with this game's cipher settings (wrong length or padding)");
        return std::nullopt;
    }
    // Wrong settings can by chance leave bytes with acceptable padding; this conversion rejects
    // those that are not valid UTF-16.
    auto text = platform::utf16leToUtf8(*clear);
    if (!text) {
        setWhy(why, "it deciphers to bytes that are not UTF-16 text");
        return std::nullopt;
    }
    return text;
}

bool EncryptHelper::ready() {
    // Checks the form of the settings only; the key derivation is not tried.
    return cipherSettings().has_value();
}

} // namespace game
