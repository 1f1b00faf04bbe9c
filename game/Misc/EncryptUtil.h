#pragma once

#include <string>
#include <string_view>

namespace Misc {

// Text helpers over OpenSSL: MD5 texts for keys and slot names, AES-128-CBC with PKCS7 for the save and the
// support ID, SHA-1 for gift signatures, strict Base64.
struct EncryptUtil {
    // MD5 of the trimmed UTF-8 text as 32 lower-case hexadecimal digits.
    static std::string EncryptByMD5(std::string_view text);
    // Characters 8 to 23 of EncryptByMD5.
    static std::string EncryptByMD5_16(std::string_view text);

    // Key and IV are 16 ASCII characters each; the plain text is encrypted with a leading byte-order mark.
    // Throws std::invalid_argument naming "Plain Text", "Key" or "IV" when one is empty.
    static std::string EncryptByAES(std::string_view plainText, std::string_view key, std::string_view iv);
    // Throws std::invalid_argument naming "Cipher Text", "Key" or "IV", std::runtime_error on a wrong key or
    // damaged text. A leading byte-order mark is dropped.
    static std::string DecryptByAES(std::string_view cipherText, std::string_view key, std::string_view iv);

    static std::string Sha1Hex(std::string_view text);
    // 16 lower-case hexadecimal digits from the system's secure random source.
    static std::string RandomHex16();

    static std::string Base64Encode(std::string_view bytes);
    // Standard alphabet with "=" padding, nothing else allowed; throws std::runtime_error otherwise.
    static std::string Base64Decode(std::string_view text);

    static std::string_view Trim(std::string_view text);
};

}  // namespace Misc
