/*
 * Wraps OpenSSL's key derivation, AES, digest and Base64 calls so that they take and return byte
 * strings. Both AES directions go through runAes256Cbc(), which checks sizes, runs init, update
 * and final in that order and trims the result. Lengths that OpenSSL takes as int are tested with
 * fitsInt() in the functions that return an optional. Decoding Base64 first checks the text's
 * shape, because the padding count found there is needed to cut the output.
 */
#include "platform/services/Crypto.h"

#include <limits>
#include <memory>
#include <openssl/evp.h>

namespace platform::crypto {

namespace {

// Lets unique_ptr release the context with OpenSSL's own function, which early returns rely on.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

// The 64 bytes of headroom leave room for the cipher block that padding can add without passing
// the int limit.
bool fitsInt(std::size_t n) {
    return n <= static_cast<std::size_t>(std::numeric_limits<int>::max() - 64);
}

// One run of the EVP cipher, encrypting or decrypting. The context is freed on every path.
std::optional<std::string> runAes256Cbc(std::string_view key, std::string_view iv, std::string_view input,
                                        bool encrypt) {
    // OpenSSL gets only pointers for key and IV and reads a fixed number of bytes, so their
    // lengths must be right before the call.
    if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize || !fitsInt(input.size()))
        return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // PKCS#7 padding is OpenSSL's default; said here so nobody wonders.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Padding adds at most one block. Encrypting 16 bytes writes 16 in the update and 16 in the
    // final call, filling all 32.
    std::string out(input.size() + kAesBlockSize, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), bytes(out), &written, bytes(input), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int last = 0;
    // Writes after the update's output. When decrypting, this is the call that rejects bad
    // padding.
    if (EVP_CipherFinal_ex(ctx.get(), bytes(out) + written, &last) != 1)
        return std::nullopt;
    // Decrypting yields less than the buffer holds, so the length comes from the two counts.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

constexpr bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips surrounding whitespace and does not report padding, so the shape is
// checked here first.
bool isStrictBase64(std::string_view text, std::size_t& padding) {
    if (text.size() % 4 != 0)
        return false;
    padding = 0;
    if (!text.empty() && text.back() == '=')
        ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=')
        ++padding;
    // Refuses text such as "QQ=A", where the last but one character is '=' and the last is not.
    if (padding == 1 && text.back() != '=')
        return false;
    // An '=' before the counted padding fails here: "Q===" counts two and leaves "Q=".
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!isBase64Char(text[i]))
            return false;
    return true;
}

} // namespace

std::optional<std::string> pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                          std::size_t length) {
    if (iterations < 1 || !fitsInt(password.size()) || !fitsInt(salt.size()) || !fitsInt(length))
        return std::nullopt;
    std::string out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          bytes(out)) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> aes256CbcEncrypt(std::string_view key, std::string_view iv,
                                            std::string_view plain) {
    return runAes256Cbc(key, iv, plain, true);
}

std::optional<std::string> aes256CbcDecrypt(std::string_view key, std::string_view iv,
                                            std::string_view cipher) {
    // Padding makes even an empty plain text one block long, so empty input cannot be a cipher
    // text.
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0)
        return std::nullopt;
    return runAes256Cbc(key, iv, cipher, false);
}

std::string sha256(std::string_view input) {
    std::string digest(32, '\0');
    unsigned int length = 0;
    // One-shot EVP digest: no context to leak; it cannot fail for SHA-256 short of no memory.
    if (EVP_Digest(input.data(), input.size(), bytes(digest), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        digest.assign(32, '\0');
    return digest;
}

std::string base64Encode(std::string_view input) {
    if (input.empty())
        return {};
    // Every started group of three bytes gives four characters: 32 bytes make 11 groups, so 44
    // characters plus the terminator, which the resize drops.
    std::string out(4 * ((input.size() + 2) / 3) + 1, '\0'); // EVP_EncodeBlock adds a NUL
    const int n = EVP_EncodeBlock(bytes(out), bytes(input), static_cast<int>(input.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::size_t padding = 0;
    if (!isStrictBase64(text, padding) || !fitsInt(text.size()))
        return std::nullopt;
    if (text.empty())
        return std::string();
    std::string out(3 * (text.size() / 4) + 1, '\0');
    const int n = EVP_DecodeBlock(bytes(out), bytes(text), static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < padding)
        return std::nullopt;
    // EVP_DecodeBlock counts three bytes for each group, padded or not: "QQ==" reports 3, and
    // taking off 2 leaves the single byte "A".
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

} // namespace platform::crypto
