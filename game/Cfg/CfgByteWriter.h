/*
 * Collects encoded values in one growing buffer, in call order and without field names or type
 * marks, so the reading side must ask for the same types in the same order.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Cfg {

// The table tool's side of CfgByteReader: always the shortest compact form.
class CfgByteWriter {
public:
    void WriteInt(std::int32_t v) { WriteCompact32(static_cast<std::uint32_t>(v)); }
    void WriteSize(std::int32_t v) { WriteInt(v); }
    void WriteLong(std::int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool(bool v) { _bytes.push_back(v ? 1 : 0); }
    void WriteString(std::string_view s);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    // Callable only on an rvalue, as in std::move(writer).TakeBytes(), because it moves the buffer
    // out.
    std::vector<std::uint8_t> TakeBytes() && { return std::move(_bytes); }

private:
    void WriteCompact32(std::uint32_t v);
    void PutBigEndian(std::uint64_t v, int count);

    std::vector<std::uint8_t> _bytes;
};

}  // namespace Cfg
