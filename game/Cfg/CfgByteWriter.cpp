/*
 * Encodes values by appending them to one byte vector. Integers use a variable-length code: the
 * high bits of the lead byte give the length and the payload follows big-endian. Floats and
 * doubles are fixed width and little-endian, and a string is its compact byte length followed by
 * its raw bytes.
 */
#include "Cfg/CfgByteWriter.h"

#include <bit>
#include <limits>

#include "Cfg/SerializationException.h"

namespace Cfg {

// Emits only the low count bytes of v, so higher bits that the caller already put into a lead byte
// drop out here.
void CfgByteWriter::PutBigEndian(std::uint64_t v, int count) {
    for (int i = count - 1; i >= 0; --i)
        _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// 300 is 0x12C, becomes 0x812C and goes out as 81 2C. A negative int has its top bit set once
// unsigned, so it takes the five-byte form.
void CfgByteWriter::WriteCompact32(std::uint32_t v) {
    if (v < 0x80u) {
        _bytes.push_back(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000u) {
        PutBigEndian(v | 0x8000u, 2);
    } else if (v < 0x200000u) {
        PutBigEndian(v | 0xC00000u, 3);
    } else if (v < 0x10000000u) {
        PutBigEndian(v | 0xE0000000u, 4);
    } else {
        _bytes.push_back(0xF0);
        PutBigEndian(v, 4);
    }
}

// 2^32 carries its bit 32 in the lead byte and becomes F1 00 00 00 00; a negative value takes nine
// bytes.
void CfgByteWriter::WriteLong(std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    if (v < 0x10000000u) {
        WriteCompact32(static_cast<std::uint32_t>(v));
    } else if (v < (std::uint64_t{1} << 35)) {
        _bytes.push_back(static_cast<std::uint8_t>(0xF0 | (v >> 32)));
        PutBigEndian(v, 4);
    } else if (v < (std::uint64_t{1} << 42)) {
        _bytes.push_back(static_cast<std::uint8_t>(0xF8 | (v >> 40)));
        PutBigEndian(v, 5);
    } else if (v < (std::uint64_t{1} << 49)) {
        _bytes.push_back(static_cast<std::uint8_t>(0xFC | (v >> 48)));
        PutBigEndian(v, 6);
    } else if (v < (std::uint64_t{1} << 56)) {
        _bytes.push_back(0xFE);
        PutBigEndian(v, 7);
    } else {
        _bytes.push_back(0xFF);
        PutBigEndian(v, 8);
    }
}

// 1.0f has the bits 0x3F800000 and goes out as 00 00 80 3F.
void CfgByteWriter::WriteFloat(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void CfgByteWriter::WriteDouble(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void CfgByteWriter::WriteString(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SerializationException("string too long for a configuration file");
    WriteSize(static_cast<std::int32_t>(s.size()));
    _bytes.insert(_bytes.end(), s.begin(), s.end());
}

}  // namespace Cfg
