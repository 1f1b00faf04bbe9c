/*
 * Checks the byte format of the configuration data in both directions: values written by
 * CfgByteWriter must come back from CfgByteReader, and byte sequences written by hand must read as
 * expected. Integers take a variable number of bytes, with the leading bits of the first byte
 * giving the length. Further tests cover damaged input: cut-off values, negative sizes, oversized
 * counts and invalid UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Cfg/CfgByteReader.h"
#include "Cfg/CfgByteWriter.h"
#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/SerializationException.h"

using Cfg::CfgByteReader;
using Cfg::CfgByteWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A 64-bit value serves both integer tests; the 32-bit one casts it back, which loses nothing as
// its cases fit.
struct LengthCase {
    std::int64_t value;
    std::size_t length;
};

}  // namespace

// Both sides of every form boundary: the writer picks the shortest form and the reader gets the
// value back.
TEST(CfgByteCodec, IntBoundariesRoundTripInShortestForm) {
    // A form of n bytes holds 7 × n bits up to four bytes, so 127 takes one byte and 128 takes
    // two. Negative numbers have their top bits set and need the longest form, five bytes.
    const std::vector<LengthCase> cases = {
        {0, 1},       {(1 << 7) - 1, 1},
        {1 << 7, 2},  {(1 << 14) - 1, 2},
        {1 << 14, 3}, {(1 << 21) - 1, 3},
        {1 << 21, 4}, {(1 << 28) - 1, 4},
        {1 << 28, 5}, {std::numeric_limits<std::int32_t>::max(), 5},
        {-1, 5},      {std::numeric_limits<std::int32_t>::min(), 5},
    };
    for (const auto& c : cases) {
        CfgByteWriter w;
        w.WriteInt(static_cast<std::int32_t>(c.value));
        EXPECT_EQ(w.Bytes().size(), c.length) << c.value;
        CfgByteReader r(w.Bytes());
        EXPECT_EQ(r.ReadInt(), c.value);
        // Nothing may be left over, or the next value in a stream would start at the wrong byte.
        EXPECT_EQ(r.Remaining(), 0);
    }
}

TEST(CfgByteCodec, LongBoundariesRoundTripInShortestForm) {
    const std::vector<LengthCase> cases = {
        {0, 1},         {(1LL << 7) - 1, 1},
        {1LL << 7, 2},  {(1LL << 14) - 1, 2},
        {1LL << 14, 3}, {(1LL << 21) - 1, 3},
        {1LL << 21, 4}, {(1LL << 28) - 1, 4},
        {1LL << 28, 5}, {(1LL << 35) - 1, 5},
        {1LL << 35, 6}, {(1LL << 42) - 1, 6},
        {1LL << 42, 7}, {(1LL << 49) - 1, 7},
        {1LL << 49, 8}, {(1LL << 56) - 1, 8},
        {1LL << 56, 9}, {std::numeric_limits<std::int64_t>::max(), 9},
        {-1, 9},        {std::numeric_limits<std::int64_t>::min(), 9},
    };
    for (const auto& c : cases) {
        CfgByteWriter w;
        w.WriteLong(c.value);
        EXPECT_EQ(w.Bytes().size(), c.length) << c.value;
        CfgByteReader r(w.Bytes());
        EXPECT_EQ(r.ReadLong(), c.value);
        EXPECT_EQ(r.Remaining(), 0);
    }
}

// Hand-written 64-bit forms, so the reader is not only checked against our own writer.
TEST(CfgByteCodec, ReadsHandWrittenLongForms) {
    // The bytes after the prefix run from high to low: in the form starting with 0xF8, the 0x08
    // stands 32 bits up, and 8 × 2^32 = 2^35.
    const std::vector<std::pair<Bytes, std::int64_t>> cases = {
        {{0x01}, 1},
        {{0xF7, 0xFF, 0xFF, 0xFF, 0xFF}, (1LL << 35) - 1},
        {{0xF8, 0x08, 0x00, 0x00, 0x00, 0x00}, 1LL << 35},
        {{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, (1LL << 49) - 1},
        {{0xFE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 1LL << 49},
        {{0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 1LL << 56},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        // A longer form than needed is still read.
        {{0xC0, 0x00, 0x05}, 5},
    };
    for (const auto& [bytes, value] : cases) {
        CfgByteReader r(bytes);
        EXPECT_EQ(r.ReadLong(), value);
        EXPECT_EQ(r.Remaining(), 0);
    }
}

TEST(CfgByteCodec, ReadsBigNumberTransferRecordAsStored) {
    // The first eight bytes are the coefficient, a little-endian double equal to 1.5, and the last
    // is the exponent in its one-byte form.
    CfgByteReader r(Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, 0x06});
    const BFN n = Cfg::ExternalTypeUtil::NewFromCfgBFN(Cfg::Transfer::BFN(r));
    EXPECT_EQ(n.coefficient, 1.5);
    EXPECT_EQ(n.exponent, 6);

    // Not normalised: 1234 with exponent 0 stays so.
    CfgByteWriter w;
    w.WriteDouble(1234.0);
    w.WriteLong(0);
    CfgByteReader r2(w.Bytes());
    const BFN raw = Cfg::ExternalTypeUtil::NewFromCfgBFN(Cfg::Transfer::BFN(r2));
    EXPECT_EQ(raw.coefficient, 1234.0);
    EXPECT_EQ(raw.exponent, 0);
}

TEST(CfgByteCodec, StringsBoolsAndFloats) {
    // In order: size 3 with abc, size 0 for an empty string, 0x02 as true because it is not zero,
    // 0x00 as false, and four little-endian bytes for 1.0.
    CfgByteReader r(Bytes{0x03, 'a', 'b', 'c', 0x00, 0x02, 0x00, 0x00, 0x00, 0x80, 0x3F});
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.Remaining(), 0);

    CfgByteWriter w;
    w.WriteString("能量");
    CfgByteReader chinese(w.Bytes());
    EXPECT_EQ(chinese.ReadString(), "能量");
}

TEST(CfgByteCodec, NegativeStringSizeGivesEmptyAndConsumesOnlyTheSize) {
    // 0xF0 followed by four 0xFF bytes is -1. The read position stops right after these five
    // bytes, so the 7 behind them is still read correctly.
    CfgByteReader r(Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReaderIndex(), 5);
    EXPECT_EQ(r.ReadInt(), 7);
}

TEST(CfgByteCodec, InvalidUtf8BecomesReplacementCharacter) {
    // 0xFF cannot occur in UTF-8, and 0xC3 opens a two-byte character that b cannot complete. Both
    // become U+FFFD, and the b is kept.
    CfgByteReader r(Bytes{0x04, 'a', 0xFF, 0xC3, 'b'});
    // The literal is split before the b, which is a hex digit and would otherwise be taken into
    // the \xBD escape.
    EXPECT_EQ(r.ReadString(),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

// Every value cut short fails and leaves the read position where the value began.
TEST(CfgByteCodec, TruncatedValuesFailWithoutConsuming) {
    struct Case {
        const char* what;
        Bytes bytes;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*read)(CfgByteReader&);
    };
    const std::vector<Case> cases = {
        {"empty int", {}, [](CfgByteReader& r) { r.ReadInt(); }},
        {"2-byte int", {0x80}, [](CfgByteReader& r) { r.ReadInt(); }},
        {"5-byte int", {0xF0, 0x01, 0x02, 0x03}, [](CfgByteReader& r) { r.ReadInt(); }},
        {"9-byte long", {0xFF, 1, 2, 3, 4, 5, 6, 7}, [](CfgByteReader& r) { r.ReadLong(); }},
        {"float", {0x00, 0x00, 0x80}, [](CfgByteReader& r) { r.ReadFloat(); }},
        {"double", {1, 2, 3, 4, 5, 6, 7}, [](CfgByteReader& r) { r.ReadDouble(); }},
        {"bool", {}, [](CfgByteReader& r) { r.ReadBool(); }},
        {"string body", {0x03, 'a', 'b'}, [](CfgByteReader& r) { (void)r.ReadString(); }},
    };
    for (const auto& c : cases) {
        CfgByteReader r(c.bytes);
        EXPECT_THROW(c.read(r), Cfg::SerializationException) << c.what;
        // For a string this includes its size: although the 3 was read, the position returns to
        // the start when the body is too short.
        EXPECT_EQ(r.ReaderIndex(), 0) << c.what;
    }
}

TEST(CfgByteCodec, ContainerCountIsClampedAndMustNotBeNegative) {
    // The count says 127 but two bytes remain, so 2 is returned, and a damaged count cannot ask
    // for far more elements than there are bytes.
    CfgByteReader big(Bytes{0x7F, 0x01, 0x02});
    EXPECT_EQ(big.ReadContainerCount(), 2);

    // These five bytes encode -2, which is refused here, unlike a negative string size, which
    // gives an empty string.
    CfgByteReader negative(Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFE});
    EXPECT_THROW(negative.ReadContainerCount(), Cfg::SerializationException);
}
