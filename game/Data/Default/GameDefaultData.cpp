#include "Data/Default/GameDefaultData.h"

#include "Cfg/ConfigTable.h"
#include "Data/GameData.h"

namespace Data::Default {

const std::vector<std::pair<std::int32_t, float>>& GameDefaultData::equipMultipleDict() {
    static const std::vector<std::pair<std::int32_t, float>> table{
        {10, 2}, {25, 2}, {50, 2}, {75, 3}, {100, 4}, {150, 16}, {200, 20}, {250, 25}, {300, 30},
    };
    return table;
}

std::int32_t GameDefaultData::GetEnemyCount(std::int32_t area, float randomValue) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    if (area % g.EliteAreaInterval() == 0) return g.EliteAreaEnemyCount();
    if (area % g.BossAreaInterval() == 0) return g.BossAreaEnemyCount();
    // The affix's whole part removes enemies from every plain area, its fraction one more by chance.
    float f = GameData::Player().GetAffixValue(Cfg::Players::PlayerAffix::EnemyNumber);
    // Truncation of a value out of the int range is undefined; no real affix gets there.
    if (!(f > -1e9f && f < 1e9f)) f = 0;
    auto d = static_cast<std::int32_t>(f);
    std::int32_t count = g.GeneralAreaEnemyCount() + area / g.AddEnemyInterval() - d;
    if (randomValue <= f - static_cast<float>(d)) count -= 1;
    return count < 1 ? 1 : count;
}

Enums::AreaType GameDefaultData::GetAreaType(std::int32_t area) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    if (area % g.BossAreaInterval() == 0) return Enums::AreaType::Boss;
    if (area % g.EliteAreaInterval() == 0) return Enums::AreaType::Elite;
    return Enums::AreaType::General;
}

}  // namespace Data::Default
