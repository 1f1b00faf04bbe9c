#pragma once

#include <map>

#include "Cfg/Players/PlayerAffix.h"
#include "Data/PlayerData.h"
#include "Misc/BFN.h"

namespace Service {

// Recomputes the derived stats of the player from its equipment, artifacts, heroes, runes, souls,
// level and buffs. The argument-free forms work on the loaded player and are what the hero body binds
// to the events that change an input.
class PlayerService {
public:
    using AffixMap = std::map<Cfg::Players::PlayerAffix, float>;

    static void CalcAll();
    static void CalcPlayerAffix();
    static void CalcDamage();
    static void CalcAutoDamage();
    static void CalcTapDamage();
    static void CalcMaxEnergy();
    static void CalcMoveSpeed();

    static void CalcAll(Data::PlayerData& player);
    static void CalcPlayerAffix(Data::PlayerData& player);
    static void CalcDamage(Data::PlayerData& player);
    static void CalcAutoDamage(Data::PlayerData& player);
    static void CalcTapDamage(Data::PlayerData& player);
    static void CalcMaxEnergy(Data::PlayerData& player);
    static void CalcMoveSpeed(Data::PlayerData& player);

    static void AddAffix(AffixMap& map, Cfg::Players::PlayerAffix affix, float value) { map[affix] += value; }
    // Doubled while the money-doubling buff is active.
    static BFN GetRealMoney(const BFN& money);
    static BFN GetRealMoney(const Data::PlayerData& player, const BFN& money);
};

}  // namespace Service
