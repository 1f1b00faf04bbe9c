#pragma once

#include <cstdint>

#include "Cfg/Transfer/BFN.h"
#include "Cfg/Transfer/SafeFloat.h"
#include "Cfg/Transfer/SafeInt.h"
#include "Misc/BFN.h"

namespace Cfg {

// Turns the transfer records read from a table into the values the records keep.
struct ExternalTypeUtil {
    static std::int32_t NewFromCfgSafeInt(const Transfer::SafeInt& v) { return v.Value; }
    static float NewFromCfgSafeFloat(const Transfer::SafeFloat& v) { return v.Value; }
    // The pair as stored, not normalised.
    static ::BFN NewFromCfgBFN(const Transfer::BFN& v) { return ::BFN(v.Coefficient, v.Exponent); }
};

}  // namespace Cfg
