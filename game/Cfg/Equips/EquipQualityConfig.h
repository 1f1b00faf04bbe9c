/*
 * Declares the row type of TBEquipQuality; a default-constructed record has quality General and
 * zero in its four numbers.
 */
#pragma once

#include <cstdint>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Equips/EquipQuality.h"

namespace Cfg::Equips {

// One equipment quality.
struct EquipQualityConfig {
    // The table key: a second row with the same quality makes the table load throw.
    Cfg::Equips::EquipQuality Quality{};
    float Probability{};
    float MaxProbability{};
    float AddProbabilityPercent{};
    float BaseAttributeMultiplier{};

    EquipQualityConfig() = default;
    explicit EquipQualityConfig(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Equips
