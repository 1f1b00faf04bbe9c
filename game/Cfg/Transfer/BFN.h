#pragma once

#include <cstdint>

#include "Cfg/CfgByteReader.h"

namespace Cfg::Transfer {

// A big number as stored: the pair exactly as written, not normalised.
struct BFN {
    double Coefficient = 0;
    std::int64_t Exponent = 0;

    BFN() = default;
    explicit BFN(CfgByteReader& buf) : Coefficient(buf.ReadDouble()), Exponent(buf.ReadLong()) {}
};

}  // namespace Cfg::Transfer
