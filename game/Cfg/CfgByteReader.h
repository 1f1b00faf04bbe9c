#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Cfg {

// Reads one configuration file's bytes. Every read either consumes the whole value or throws
// SerializationException and consumes nothing.
class CfgByteReader {
public:
    explicit CfgByteReader(std::vector<std::uint8_t> bytes);
    explicit CfgByteReader(std::span<const std::uint8_t> bytes);

    std::int32_t ReadInt();
    std::int32_t ReadSize() { return ReadInt(); }
    std::int32_t ReadEnum() { return ReadInt(); }
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    bool ReadBool();
    std::string ReadString();

    template <class E>
    E ReadEnumAs() {
        return static_cast<E>(ReadEnum());
    }

    // A list or map count: negative fails; clamped to the unread bytes, since every element takes
    // at least one byte, so a broken count cannot reserve unbounded memory.
    std::int32_t ReadContainerCount();

    std::int32_t Remaining() const { return _writerIndex - _readerIndex; }
    std::int32_t ReaderIndex() const { return _readerIndex; }

private:
    void Need(std::int32_t n) const;

    std::vector<std::uint8_t> _bytes;
    std::int32_t _readerIndex = 0;
    std::int32_t _writerIndex = 0;
};

}  // namespace Cfg
