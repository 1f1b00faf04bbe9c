#pragma once

#include <cstdint>

#include "Cfg/CfgByteReader.h"

namespace Cfg::Transfer {

// Stored exactly like an int; the game keeps the plain value.
struct SafeInt {
    std::int32_t Value = 0;

    SafeInt() = default;
    explicit SafeInt(CfgByteReader& buf) : Value(buf.ReadInt()) {}
};

}  // namespace Cfg::Transfer
