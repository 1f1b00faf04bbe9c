/*
 * Decodes configuration values from a byte buffer that the reader owns, moving a read index
 * forward. Integers use a compact form whose first byte tells the length, with the remaining bytes
 * in big-endian order, whereas floats and doubles are little-endian. Reads check the remaining
 * bytes before touching them and throw SerializationException when data runs out.
 */
#include "Cfg/CfgByteReader.h"

#include <bit>
#include <cstring>
#include <limits>

#include "Cfg/SerializationException.h"

namespace Cfg {

namespace {

// Positions are 32-bit signed, so a larger buffer could not be indexed.
std::int32_t CheckedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SerializationException("configuration file too large");
    return static_cast<std::int32_t>(size);
}

// Number of bytes of the compact form that starts with b0; the 64-bit table extends the 32-bit one.
int CompactLength32(std::uint8_t b0) {
    // The leading one bits of the first byte give the number of bytes that follow: 0x81 starts
    // with one, so the form has two bytes.
    if (b0 < 0x80) return 1;
    if (b0 < 0xC0) return 2;
    if (b0 < 0xE0) return 3;
    if (b0 < 0xF0) return 4;
    return 5;
}

int CompactLength64(std::uint8_t b0) {
    if (b0 < 0xF0) return CompactLength32(b0);
    if (b0 < 0xF8) return 5;
    if (b0 < 0xFC) return 6;
    if (b0 < 0xFE) return 7;
    if (b0 == 0xFE) return 8;
    return 9;
}

std::uint64_t BigEndian(const std::uint8_t* p, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Payload bits that the first byte carries for a form of the given length.
std::uint64_t FirstBytePayload(std::uint8_t b0, int length, bool wide) {
    switch (length) {
        case 1:
            return b0;
        case 2:
            return b0 & 0x3Fu;
        case 3:
            return b0 & 0x1Fu;
        case 4:
            return b0 & 0x0Fu;
        case 5:
            // The narrow five-byte form holds all 32 bits in its tail, so its first byte adds
            // nothing; the wide one still has three payload bits there.
            return wide ? (b0 & 0x07u) : 0;
        case 6:
            return b0 & 0x03u;
        case 7:
            return b0 & 0x01u;
        default:
            return 0;
    }
}

// Copies the bytes, putting U+FFFD in place of every invalid UTF-8 sequence.
std::string ValidUtf8(std::span<const std::uint8_t> in) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const std::uint8_t b = in[i];
        int extra = 0;
        std::uint32_t cp = 0;
        // Smallest code point that needs this many bytes; a lower result is an overlong form. C0
        // 80 decodes to 0, below 0x80, and is replaced.
        std::uint32_t min = 0;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            // A stray continuation byte, or a lead byte of 0xF8 and up.
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra) && i + j < in.size() && (in[i + j] & 0xC0) == 0x80; ++j)
            cp = (cp << 6) | (in[i + j] & 0x3F);
        if (j != static_cast<std::size_t>(extra) + 1 || cp < min || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            // Skips only the bytes accepted so far; the one that broke the sequence is looked at
            // afresh. E2 82 41 yields one replacement and then "A".
            i += j;
            continue;
        }
        out.append(reinterpret_cast<const char*>(in.data() + i), j);
        i += j;
    }
    return out;
}

}  // namespace

// The length is taken from the member, not the moved-from parameter, so _bytes must be initialised
// before _writerIndex.
CfgByteReader::CfgByteReader(std::vector<std::uint8_t> bytes)
    : _bytes(std::move(bytes)), _writerIndex(CheckedLength(_bytes.size())) {}

CfgByteReader::CfgByteReader(std::span<const std::uint8_t> bytes)
    : CfgByteReader(std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {}

void CfgByteReader::Need(std::int32_t n) const {
    if (Remaining() < n)
        throw SerializationException("unexpected end of configuration data at byte " +
                                     std::to_string(_readerIndex) + ": need " + std::to_string(n) +
                                     ", have " + std::to_string(Remaining()));
}

std::int32_t CfgByteReader::ReadInt() {
    Need(1);
    const std::uint8_t* p = _bytes.data() + _readerIndex;
    const int length = CompactLength32(p[0]);
    // Two checks are needed, as the length is unknown until the first byte is read. The index
    // moves only after both, so a failed read leaves the position unchanged.
    Need(length);
    // Bytes 81 02 give a payload of 1, shifted by 8 and joined with 2: 258.
    const std::uint64_t v =
        (FirstBytePayload(p[0], length, false) << (8 * (length - 1))) | BigEndian(p + 1, length - 1);
    _readerIndex += length;
    // Negative numbers travel as their unsigned bit pattern: F0 FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::int64_t CfgByteReader::ReadLong() {
    Need(1);
    const std::uint8_t* p = _bytes.data() + _readerIndex;
    const int length = CompactLength64(p[0]);
    Need(length);
    const int tail = length - 1;
    const std::uint64_t high = FirstBytePayload(p[0], length, true);
    std::uint64_t v = BigEndian(p + 1, tail);
    // With a tail of eight bytes the shift would be 64, which is undefined for a 64-bit value; the
    // tail alone is then the whole number.
    if (tail < 8) v |= high << (8 * tail);
    _readerIndex += length;
    return static_cast<std::int64_t>(v);
}

float CfgByteReader::ReadFloat() {
    Need(4);
    std::uint32_t bits = 0;
    // Goes from the last byte to the first, which makes the stored order little-endian: 00 00 80
    // 3F reads as 1.0.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | _bytes[_readerIndex + i];
    _readerIndex += 4;
    return std::bit_cast<float>(bits);
}

double CfgByteReader::ReadDouble() {
    Need(8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | _bytes[_readerIndex + i];
    _readerIndex += 8;
    return std::bit_cast<double>(bits);
}

bool CfgByteReader::ReadBool() {
    Need(1);
    return _bytes[_readerIndex++] != 0;
}

std::string CfgByteReader::ReadString() {
    // Kept so that a truncated string rewinds to before its length, not just before its text.
    const std::int32_t start = _readerIndex;
    const std::int32_t n = ReadSize();
    // Zero and negative lengths both give an empty string, with the length itself consumed.
    if (n < 1) return {};
    if (Remaining() < n) {
        const std::int32_t have = Remaining();
        _readerIndex = start;
        throw SerializationException("unexpected end of configuration data at byte " + std::to_string(start) +
                                     ": string of " + std::to_string(n) + " bytes, have " +
                                     std::to_string(have));
    }
    std::string text = ValidUtf8(std::span(_bytes.data() + _readerIndex, static_cast<std::size_t>(n)));
    // Advances by the stored length, since replacements can make the text longer or shorter.
    _readerIndex += n;
    return text;
}

std::int32_t CfgByteReader::ReadContainerCount() {
    const std::int32_t n = ReadSize();
    if (n < 0) throw SerializationException("negative container count " + std::to_string(n));
    // The count is capped at the bytes left, which bounds what a caller may reserve or loop over:
    // 1000 with 10 bytes left returns 10.
    return n < Remaining() ? n : Remaining();
}

}  // namespace Cfg
