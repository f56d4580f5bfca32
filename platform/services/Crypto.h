// Crypto primitives on OpenSSL's libcrypto: PBKDF2-HMAC-SHA1, AES-256-CBC with PKCS#7 padding,
// SHA-256 and standard Base64. Byte strings travel as std::string (any byte values). Nothing here logs: every
// failure comes back as an empty optional, and the caller decides what it means.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

inline constexpr std::size_t kAes256KeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

/// RFC 2898 PBKDF2 with HMAC-SHA1: the first `length` bytes of the derivation stream.
std::optional<std::string> pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                          std::size_t length);

/// AES-256-CBC with PKCS#7 padding (a whole padding block when the input is block aligned).
/// Nothing when the key is not 32 bytes or the IV not 16.
std::optional<std::string> aes256CbcEncrypt(std::string_view key, std::string_view iv,
                                            std::string_view plain);
/// Nothing when the input is not a whole number of blocks or its padding is not valid PKCS#7.
std::optional<std::string> aes256CbcDecrypt(std::string_view key, std::string_view iv,
                                            std::string_view cipher);

/// The 32-byte SHA-256 digest of `bytes`.
std::string sha256(std::string_view bytes);

/// Standard Base64 (RFC 4648 alphabet, with padding, no line breaks).
std::string base64Encode(std::string_view bytes);
/// Strict: nothing unless the text is whole groups of four alphabet characters with padding
/// only at the end. No whitespace is skipped.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace platform::crypto
