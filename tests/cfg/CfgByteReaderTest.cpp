/*
 * Checks how CfgByteReader decodes compact ints and little-endian floats. Each test puts a reader
 * over a few hand-written bytes, reads one value, and compares the result; the int tests also look
 * at how far the reader moved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Cfg/CfgByteReader.h"
#include "Cfg/SerializationException.h"

using Cfg::CfgByteReader;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct IntCase {
    std::int64_t value;
    Bytes bytes;
};

}  // namespace

// The shortest form of every boundary, as the writer emits it.
TEST(CfgByteReader, ReadsEveryCompactIntBoundary) {
    // The leading one bits of the first byte give the length, and the rest is a big-endian value:
    // 300 is 0x012C, so 0x80 | 0x01, then 0x2C. Negative ints have their top bits set and need
    // five bytes.
    const std::vector<IntCase> cases = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x80}},
        {300, {0x81, 0x2C}},
        {16383, {0xBF, 0xFF}},
        {16384, {0xC0, 0x40, 0x00}},
        {(1 << 21) - 1, {0xDF, 0xFF, 0xFF}},
        {1 << 21, {0xE0, 0x20, 0x00, 0x00}},
        {(1 << 28) - 1, {0xEF, 0xFF, 0xFF, 0xFF}},
        {1 << 28, {0xF0, 0x10, 0x00, 0x00, 0x00}},
        {-1, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<std::int32_t>::min(), {0xF0, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        CfgByteReader r(c.bytes);
        EXPECT_EQ(r.ReadInt(), c.value) << c.value;
        EXPECT_EQ(r.Remaining(), 0) << c.value;
    }
}

TEST(CfgByteReader, FiveByteIntIgnoresLowBitsOfFirstByte) {
    for (std::uint8_t b0 : {0xF0, 0xF7, 0xFF}) {
        CfgByteReader r(Bytes{b0, 0x10, 0x00, 0x00, 0x05});
        EXPECT_EQ(r.ReadInt(), (1 << 28) + 5);
    }
}

TEST(CfgByteReader, ReadsFloatLittleEndian) {
    CfgByteReader r(Bytes{0x00, 0x00, 0x80, 0x3F});
    EXPECT_EQ(r.ReadFloat(), 1.0f);
}

TEST(CfgByteReader, ShortReadThrowsAndConsumesNothing) {
    CfgByteReader r(Bytes{0xC0, 0x40});
    EXPECT_THROW(r.ReadInt(), Cfg::SerializationException);
    // 0xC0 announces three bytes but two are there, so even the first byte must stay unread.
    EXPECT_EQ(r.ReaderIndex(), 0);
}
