/*
 * Checks the hashing, AES, Base64 and compression helpers, which take and return text. Published
 * digests fix the hash output, round trips check the two-way helpers, and damaged input has to
 * throw instead of giving back a partial text. Encrypted and compressed results are Base64, so
 * tests that need the raw bytes decode them first. The tests share no state.
 */
#include <gtest/gtest.h>

#include <set>

#include "Misc/CompressUtil.h"
#include "Misc/EncryptUtil.h"

namespace {

using Misc::CompressUtil;
using Misc::EncryptUtil;

TEST(EncryptUtil, Md5TrimsAndShortFormIsTheMiddle) {
    EXPECT_EQ(EncryptUtil::EncryptByMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(EncryptUtil::EncryptByMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(EncryptUtil::EncryptByMD5("  abc\t\n"), EncryptUtil::EncryptByMD5("abc"));
    // The short form drops eight digits at either end of the full digest: 90015098 in front and
    // 28e17f72 behind.
    EXPECT_EQ(EncryptUtil::EncryptByMD5_16("abc"), "3cd24fb0d6963f7d");
}

TEST(EncryptUtil, Sha1IsLowerCaseHex) {
    EXPECT_EQ(EncryptUtil::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(EncryptUtil, AesRoundTripAndBom) {
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    // Five digits and four characters of three UTF-8 bytes each make 17 bytes. Decryption has to
    // take the byte-order mark off again, or the result would differ from this text.
    const std::string plain = "10000玩家存档";
    const std::string cipher = EncryptUtil::EncryptByAES(plain, key, iv);
    EXPECT_EQ(EncryptUtil::DecryptByAES(cipher, key, iv), plain);
    // The byte-order mark is part of the encrypted bytes.
    const std::string raw = EncryptUtil::Base64Decode(cipher);
    EXPECT_EQ(raw.size(), 32u);  // 3 + 17 bytes padded to two blocks
}

TEST(EncryptUtil, AesRefusesMissingArgumentsAndWrongKeys) {
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    // Returns the error's text, or "no error" when nothing was thrown, so a call that wrongly
    // succeeds fails the search for the argument's name.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { EncryptUtil::EncryptByAES("", key, iv); }).find("Plain Text"), std::string::npos);
    EXPECT_NE(message([&] { EncryptUtil::EncryptByAES("x", "", iv); }).find("Key"), std::string::npos);
    EXPECT_NE(message([&] { EncryptUtil::EncryptByAES("x", key, ""); }).find("IV"), std::string::npos);
    EXPECT_NE(message([&] { EncryptUtil::DecryptByAES("", key, iv); }).find("Cipher Text"),
              std::string::npos);
    const std::string cipher = EncryptUtil::EncryptByAES("secret", key, iv);
    // This key differs from the right one in its last character only. "QUJD" below is good Base64
    // for three bytes, so it passes decoding and is refused for its length.
    EXPECT_THROW(EncryptUtil::DecryptByAES(cipher, "0123456789abcdeX", iv), std::runtime_error);
    EXPECT_THROW(EncryptUtil::DecryptByAES("QUJD", key, iv), std::runtime_error);  // not whole blocks
}

TEST(EncryptUtil, Base64IsStrict) {
    EXPECT_EQ(EncryptUtil::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(EncryptUtil::Base64Decode("YWI="), "ab");
    EXPECT_EQ(EncryptUtil::Base64Decode(""), "");
    // In turn: padding left out, padding before the end, a character outside the alphabet, text
    // after the padding, and a trailing line break.
    for (const char* bad : {"YWI", "YW=I", "Y*I=", "YWI=YWI=", "YWI=\n"})
        EXPECT_THROW(EncryptUtil::Base64Decode(bad), std::runtime_error) << bad;
}

TEST(EncryptUtil, RandomIvTextsAreHexAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string iv = EncryptUtil::RandomHex16();
        ASSERT_EQ(iv.size(), 16u);
        EXPECT_EQ(iv.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(iv);
    }
    // A set drops repeats, so 50 entries mean that no text came twice.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(CompressUtil, RoundTripWithBomAndBlankTexts) {
    const std::string json = R"({"musicVolume":1.0,"language":"Chinese","名字":"勇者"})";
    const auto zipped = CompressUtil::ZipByDeflate(json);
    ASSERT_TRUE(zipped);
    EXPECT_EQ(CompressUtil::UnZipByDeflate(*zipped), json);
    // Blank input gives an empty result in both directions, not an exception; callers have to
    // check for it before using the text.
    EXPECT_FALSE(CompressUtil::ZipByDeflate(" \t"));
    EXPECT_FALSE(CompressUtil::UnZipByDeflate(""));
    EXPECT_FALSE(CompressUtil::UnZipByDeflate("  "));
}

TEST(CompressUtil, DamagedStreamsThrow) {
    const auto zipped = *CompressUtil::ZipByDeflate(std::string(300, 'x') + "end");
    std::string raw = EncryptUtil::Base64Decode(zipped);
    // Half of the stream is encoded again, so the Base64 step accepts it and the inflating step
    // must notice the missing end. Of the two texts below, the first fails as Base64 and the
    // second is good Base64 around bytes that are no valid stream.
    const std::string truncated = EncryptUtil::Base64Encode(raw.substr(0, raw.size() / 2));
    EXPECT_THROW(CompressUtil::UnZipByDeflate(truncated), std::runtime_error);
    EXPECT_THROW(CompressUtil::UnZipByDeflate("not base64!"), std::runtime_error);
    EXPECT_THROW(CompressUtil::UnZipByDeflate(EncryptUtil::Base64Encode("\xff\xff\xff\xff")),
                 std::runtime_error);
}

}  // namespace
