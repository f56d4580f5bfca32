// The profile cipher: a profile file's whole text <-> one line of Base64.
//
// Key and IV are the first 48 bytes of PBKDF2-HMAC-SHA1 (1000 iterations) over the configured
// passphrase and salt ("cipher/passphrase", "cipher/salt" in the configuration), derived afresh on
// every call. The clear text travels as UTF-16LE without a byte-order mark and is enciphered with
// AES-256-CBC and PKCS#7 padding. Both settings must stay the same in every build that reads the
// same player's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class EncryptHelper {
  public:
    static constexpr int kIterations = 1000;
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kIvSize = 16;
    static constexpr std::size_t kSaltSize = 13;

    /// The Base64 text of the enciphered UTF-16LE bytes of `clearText` (UTF-8). Nothing (logged)
    /// only when the cipher settings are unusable.
    static std::optional<std::string> Encrypt(std::string_view clearText);
    /// The clear text (UTF-8) of `cipherText`; line breaks and tabs around it are ignored, and
    /// blanks are read as "+", which repairs a text that went through a URL decoder. Nothing when the text is
    /// not Base64, does not decipher with these settings (wrong length, bad padding) or is not UTF-16 text;
    /// `why` then says which.
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string* why = nullptr);

    /// Whether the configured passphrase (five lower-case letters, three digits) and salt (13
    /// bytes as 26 hex digits) are usable; logs what is wrong when they are not.
    static bool ready();
};

} // namespace game
