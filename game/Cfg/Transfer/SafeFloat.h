#pragma once

#include "Cfg/CfgByteReader.h"

namespace Cfg::Transfer {

// Stored exactly like a float; the game keeps the plain value.
struct SafeFloat {
    float Value = 0;

    SafeFloat() = default;
    explicit SafeFloat(CfgByteReader& buf) : Value(buf.ReadFloat()) {}
};

}  // namespace Cfg::Transfer
