#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Enums/AreaType.h"

namespace Data::Default {

// Game data that is part of the program: the equipment level factors and the enemies of an area.
class GameDefaultData {
public:
    // Level and its damage factor, in the order the total multiplier takes them.
    static const std::vector<std::pair<std::int32_t, float>>& equipMultipleDict();

    // Enemies in the area; randomValue is uniform in [0, 1] and decides the fraction of the
    // player's EnemyNumber affix.
    static std::int32_t GetEnemyCount(std::int32_t area, float randomValue);
    static Enums::AreaType GetAreaType(std::int32_t area);
};

}  // namespace Data::Default
