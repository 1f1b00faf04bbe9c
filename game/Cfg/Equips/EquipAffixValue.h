#pragma once

#include <cstdint>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Players/PlayerAffix.h"

namespace Cfg::Equips {

// The value of one affix on equipment.
struct EquipAffixValue {
    Cfg::Players::PlayerAffix Affix{};
    float Value{};
    bool FixedGrow{};
    bool IsCommon{};

    EquipAffixValue() = default;
    explicit EquipAffixValue(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Equips
