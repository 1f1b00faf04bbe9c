/*
 * Wraps OpenSSL for hex digests, random hex strings, AES-128-CBC and Base64. Encryption runs from
 * text through a byte-order mark and the cipher to Base64, and decryption takes the same steps
 * backwards. Wrong arguments to the AES methods raise std::invalid_argument, while failures inside
 * OpenSSL and malformed Base64 raise std::runtime_error. No state is kept between calls.
 */
#include "Misc/EncryptUtil.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Text.h"

namespace Misc {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Lets unique_ptr free the context on every way out, the throws included.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first, so byte 0x0A becomes "0a" and each byte takes exactly two digits.
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

std::string DigestHex(const EVP_MD* md, std::string_view text) {
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        throw std::runtime_error("digest failed");
    return Hex(digest, length);
}

// OpenSSL receives key and IV as bare pointers and reads 16 bytes from each for AES-128-CBC, so
// the lengths must be checked before the cipher is set up. The count is in bytes: a non-ASCII
// character in UTF-8 takes up more than one.
void RequireKeyAndIv(std::string_view key, std::string_view iv) {
    if (key.empty()) throw std::invalid_argument("missing argument: Key");
    if (iv.empty()) throw std::invalid_argument("missing argument: IV");
    if (key.size() != 16) throw std::invalid_argument("Key must be 16 characters");
    if (iv.size() != 16) throw std::invalid_argument("IV must be 16 characters");
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string_view EncryptUtil::Trim(std::string_view text) {
    return engine::Trim(text);
}

// Trims first, so text differing only in surrounding white space gives the same digest; Sha1Hex
// hashes the bytes as given.
std::string EncryptUtil::EncryptByMD5(std::string_view text) {
    return DigestHex(EVP_md5(), Trim(text));
}

// Keeps the middle 16 of the 32 hex digits, dropping eight at each end.
std::string EncryptUtil::EncryptByMD5_16(std::string_view text) {
    return EncryptByMD5(text).substr(8, 16);
}

std::string EncryptUtil::Sha1Hex(std::string_view text) {
    return DigestHex(EVP_sha1(), text);
}

std::string EncryptUtil::RandomHex16() {
    unsigned char bytes[8];
    // Eight random bytes make the 16 hex digits.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("secure random source failed");
    return Hex(bytes, sizeof bytes);
}

std::string EncryptUtil::EncryptByAES(std::string_view plainText, std::string_view key, std::string_view iv) {
    if (plainText.empty()) throw std::invalid_argument("missing argument: Plain Text");
    RequireKeyAndIv(key, iv);
    std::string plain;
    plain.reserve(kBom.size() + plainText.size());
    plain.append(kBom).append(plainText);

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so one extra block is always enough. A 13-byte text plus the
    // 3-byte mark fills one block, and padding adds a whole second one: 32 bytes.
    std::string cipher(plain.size() + 16, '\0');
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + written, &last) != 1)
        throw std::runtime_error("AES encryption failed");
    // Update and Final each report their own count; Final wrote right after Update's bytes, so the
    // sum is the true length.
    cipher.resize(static_cast<size_t>(written + last));
    return Base64Encode(cipher);
}

std::string EncryptUtil::DecryptByAES(std::string_view cipherText, std::string_view key,
                                      std::string_view iv) {
    // Decoding comes before the argument checks, so malformed Base64 is reported ahead of a bad
    // key or IV.
    const std::string cipher = Base64Decode(cipherText);
    if (cipher.empty()) throw std::invalid_argument("missing argument: Cipher Text");
    RequireKeyAndIv(key, iv);
    // Padded CBC output is always whole 16-byte blocks, so any other length is refused before the
    // cipher runs.
    if (cipher.size() % 16 != 0) throw std::runtime_error("AES decryption failed: damaged cipher text");

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // OpenSSL asks for up to one block of room beyond the input while decrypting; the surplus is
    // cut off below.
    std::string plain(cipher.size() + 16, '\0');
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &written, Bytes(cipher), static_cast<int>(cipher.size())) != 1)
        throw std::runtime_error("AES decryption failed");
    // Final checks and strips the padding of the last block; malformed padding makes it fail.
    if (EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1)
        throw std::runtime_error("AES decryption failed: wrong key or damaged text");
    plain.resize(static_cast<size_t>(written + last));
    if (plain.starts_with(kBom)) plain.erase(0, kBom.size());
    return plain;
}

std::string EncryptUtil::Base64Encode(std::string_view bytes) {
    // Four characters for every three bytes begun: 4 bytes give 8 characters. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string EncryptUtil::Base64Decode(std::string_view text) {
    // Padding is required, and white space is not skipped: a trailing line break makes the text
    // fail here or in the loop.
    if (text.size() % 4 != 0) throw std::runtime_error("bad Base64: length is not a multiple of 4");
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=') {
            // '=' may stand only in the last two places, and once one is seen nothing but '=' may
            // follow: "AB=C" fails at the C.
            if (i + 2 < text.size() || ++padding > 2)
                throw std::runtime_error("bad Base64: misplaced padding");
        } else if (padding > 0 || Base64Value(text[i]) < 0) {
            throw std::runtime_error("bad Base64: unexpected character");
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                  static_cast<int>(text.size()));
    if (n < 0) throw std::runtime_error("bad Base64");
    // EVP_DecodeBlock counts padding as zero bytes, so they are taken off here: "TQ==" decodes to
    // 3 bytes, less 2 for padding, leaving "M".
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace Misc
