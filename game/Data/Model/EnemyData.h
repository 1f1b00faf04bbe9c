#pragma once

#include <cstdint>
#include <string>

#include "Enums/AreaType.h"
#include "Misc/BFN.h"

namespace Data::Model {

// The stats of one spawned enemy; not saved.
struct EnemyData {
    std::string Name;
    BFN Hp;
    BFN MaxHP;
    BFN Money;
    std::int32_t RuneFragments = 0;
    std::int32_t OriginalRunes = 0;
    std::int32_t Diamond = 0;
    // Coins an elite or boss pays out over its health, hit by hit.
    BFN TapMoney;
    BFN TapHp;
    BFN Exp;
    BFN Soul;
    Enums::AreaType AreaType = Enums::AreaType::General;
    bool IsChest = false;
    std::int32_t AreaNumber = 0;
};

}  // namespace Data::Model
