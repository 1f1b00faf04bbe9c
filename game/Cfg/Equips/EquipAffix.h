#pragma once

#include <cstdint>
#include <vector>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Players/PlayerAffix.h"

namespace Cfg::Equips {

// The affixes one part rolls besides the common ones; repetitions weight the pick.
struct EquipAffix {
    Cfg::Equips::EquipPart EquipPart{};
    std::vector<Cfg::Players::PlayerAffix> Affixes{};

    EquipAffix() = default;
    explicit EquipAffix(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Equips
