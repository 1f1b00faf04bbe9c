/*
 * Recomputes the player's derived figures from equipment, artifacts, heroes, souls and level.
 * CalcPlayerAffix gathers the bonuses into AffixDict and then runs damage, energy and speed, which
 * read from it; CalcDamage in turn feeds the automatic and tap damage. The overloads without a
 * record work on the current player. Events are raised after the figures are written, and they
 * carry no record even when another PlayerData was passed in.
 */
#include "Service/PlayerService.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Service {

using Cfg::Players::PlayerAffix;
using Core::EventSystem::Events;
using Data::PlayerData;

namespace {

// The sum of 1 and an affix is taken in single precision before it scales a big number.
double OnePlus(float affix) {
    // An affix of 0.1 gives about 1.1000000238, the float nearest to 1.1.
    return static_cast<double>(1.0f + affix);
}

}  // namespace

void PlayerService::CalcAll() {
    CalcAll(Data::GameData::Player());
}
void PlayerService::CalcPlayerAffix() {
    CalcPlayerAffix(Data::GameData::Player());
}
void PlayerService::CalcDamage() {
    CalcDamage(Data::GameData::Player());
}
void PlayerService::CalcAutoDamage() {
    CalcAutoDamage(Data::GameData::Player());
}
void PlayerService::CalcTapDamage() {
    CalcTapDamage(Data::GameData::Player());
}
void PlayerService::CalcMaxEnergy() {
    CalcMaxEnergy(Data::GameData::Player());
}
void PlayerService::CalcMoveSpeed() {
    CalcMoveSpeed(Data::GameData::Player());
}

// Affixes come first because energy and speed read them.
void PlayerService::CalcAll(PlayerData& player) {
    CalcPlayerAffix(player);
    CalcMaxEnergy(player);
    CalcMoveSpeed(player);
}

void PlayerService::CalcPlayerAffix(PlayerData& player) {
    // Base values to which the three sources below are added; with no affixes from any of them,
    // the critical chance stays 0.01.
    AffixMap map{
        {PlayerAffix::CriticalChance, 0.01f},
        {PlayerAffix::CriticalDamage, 2.0f},
        {PlayerAffix::ChestChance, 0.01f},
        {PlayerAffix::ChestMoneyMultiplier, 10.0f},
    };
    for (const auto& [part, piece] : player.EquipDict)
        for (const auto& affix : piece.Affixes)
            AddAffix(map, affix.Affix, affix.Value);

    const auto& artifacts = Cfg::ConfigTable::ArtifactDict();
    for (const auto& [id, level] : player.ArtifactData) {
        const Cfg::Players::Artifact* config = artifacts.GetOrDefault(id);
        if (!config) {
            LogUtil::Warn("artifact " + std::to_string(id) +
                          " is not in the artifact table; it gives nothing");
            continue;
        }
        AddAffix(map, config->Affix, GameFormula::GetArtifactLvUpValue(0, *config, level));
    }

    const auto& heroes = Cfg::ConfigTable::HeroDic();
    for (const auto& [key, level] : player.HeroData) {
        const Cfg::Players::Hero* config = heroes.GetOrDefault(key);
        if (!config) {
            LogUtil::Warn("hero " + std::to_string(static_cast<int>(key)) +
                          " is not in the hero table; it gives nothing");
            continue;
        }
        for (const auto& [affix, baseValue] : config->Affix)
            AddAffix(map, affix, GameFormula::GetHeroAffixValue(level, baseValue, *config));
    }

    // Replaced as a whole before the calculations below, which read it through GetAffixValue;
    // bonuses from items no longer held vanish with the old map.
    player.AffixDict = std::move(map);
    CalcDamage(player);
    CalcMaxEnergy(player);
    CalcMoveSpeed(player);
    Events::OnPlayerAffixCalc.Invoke();
}

void PlayerService::CalcDamage(PlayerData& player) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    // The three parts add up instead of multiplying: 0.5 from affixes, 1 from souls and 2 from the
    // level make 3.5, a factor of 4.5.
    BFN all = BFN(static_cast<double>(player.GetAffixValue(PlayerAffix::DamageMultiplier))) +
              player.Soul * BFN(static_cast<double>(g.SoulDamageMultiplier())) +
              GameFormula::GetLvDamageMultiple(player.Level);
    BFN onePlusAll = BFN::ONE + all;

    BFN total;
    for (const auto& [part, piece] : player.EquipDict) {
        auto runes = player.PartRunes.find(part);
        // A part without an entry counts as zero runes and keeps a factor of 1; a multiple of 0.1
        // with 3 runes gives 1.3.
        float r = g.RunesMultiple() * static_cast<float>(runes == player.PartRunes.end() ? 0 : runes->second);
        total += piece.Damage * onePlusAll * BFN(static_cast<double>(1.0f + r));
        player.AddEquipMultiple(part, BFN(static_cast<double>(r)));
    }
    player.AllDamageMultiple = all;
    // Stored before the next two calls, which start from this rounded value.
    player.Damage = total.Floor();
    CalcAutoDamage(player);
    CalcTapDamage(player);
    Events::OnDamageCalc.Invoke();
}

void PlayerService::CalcAutoDamage(PlayerData& player) {
    // With Damage 101, an automatic bonus of 0.5 and a final bonus of 0.1, 101 * 1.5 * 1.1 =
    // 166.65 is stored as 166.
    BFN damage = player.Damage * OnePlus(player.GetAffixValue(PlayerAffix::AutoDamageMultiplier)) *
                 OnePlus(player.GetAffixValue(PlayerAffix::FinalDamageMultiplier));
    player.AutoDamage = damage.Floor();
}

void PlayerService::CalcTapDamage(PlayerData& player) {
    BFN damage = player.Damage * OnePlus(player.GetAffixValue(PlayerAffix::TapDamageMultiplier)) *
                 OnePlus(player.GetAffixValue(PlayerAffix::FinalDamageMultiplier));
    player.TapDamage = damage.Floor();
}

void PlayerService::CalcMaxEnergy(PlayerData& player) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    // NaN fails the range test too and becomes 0. With a base of 20, an affix of 5.9, level 3 and
    // 2 per level, the result is 20 + 5 + 4 = 29.
    float affix = player.GetAffixValue(PlayerAffix::MaxEnergy);
    // Cut towards 0; a value beyond the int range would make the cast undefined.
    if (!(affix > -1e9f && affix < 1e9f)) affix = 0;
    // Summed in 64 bits and kept in the counter's range: a save may hold any level.
    const std::int64_t energy = std::int64_t{g.InitMaxEnergy()} + static_cast<std::int64_t>(affix) +
                                (std::int64_t{player.Level} - 1) * g.LevelUpAddMaxEnergy();
    player.MaxEnergy = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        energy, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Events::OnMaxEnergyCalc.Invoke();
}

void PlayerService::CalcMoveSpeed(PlayerData& player) {
    // The affix is a fraction of the base: 0.2 makes the hero 20 percent faster.
    player.MoveSpeed =
        Cfg::ConfigTable::Global().BaseMoveSpeed() * (1.0f + player.GetAffixValue(PlayerAffix::MoveSpeed));
}

BFN PlayerService::GetRealMoney(const BFN& money) {
    return GetRealMoney(Data::GameData::Player(), money);
}

BFN PlayerService::GetRealMoney(const PlayerData& player, const BFN& money) {
    return player.BuffDict.contains(Enums::SkillKey::DoubleMoney) ? money * BFN(2) : money;
}

}  // namespace Service
