/*
 * Numbers the stats that artifacts and heroes can modify and pairs each with its name for text
 * output. An Artifact holds one of these values, while a Hero uses them as the unique keys of its
 * Affix map.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Players {

// The numbering is sparse and starts at 1000, so a plain array indexed by value would need 5111
// slots for 19 members. A value-initialised PlayerAffix is 0 and matches no member.
enum class PlayerAffix : std::int32_t {
    DamageMultiplier = 1000,
    AutoDamageMultiplier = 1001,
    TapDamageMultiplier = 1002,
    FinalDamageMultiplier = 1003,
    AttackSpeed = 1010,
    CriticalChance = 1020,
    CriticalDamage = 1021,
    MoveSpeed = 1030,
    MaxEnergy = 1031,
    DropMoneyMultiplier = 1100,
    TenfoldMoneyChance = 1101,
    ChestChance = 1102,
    ChestMoneyMultiplier = 1103,
    BubbleMoneyMultiplier = 1104,
    BossTime = 1200,
    EquipLvUpMoney = 5000,
    EquipEnhanceMoney = 5001,
    EnemyNumber = 5100,
    BossHealth = 5110,
};

}  // namespace Cfg::Players

template <>
struct Cfg::EnumInfo<Cfg::Players::PlayerAffix> {
    using E = Cfg::Players::PlayerAffix;
    // A new affix needs an entry here as well as in the enum.
    static constexpr std::array<EnumMember<E>, 19> Members{{
        {E::DamageMultiplier, "DamageMultiplier"},
        {E::AutoDamageMultiplier, "AutoDamageMultiplier"},
        {E::TapDamageMultiplier, "TapDamageMultiplier"},
        {E::FinalDamageMultiplier, "FinalDamageMultiplier"},
        {E::AttackSpeed, "AttackSpeed"},
        {E::CriticalChance, "CriticalChance"},
        {E::CriticalDamage, "CriticalDamage"},
        {E::MoveSpeed, "MoveSpeed"},
        {E::MaxEnergy, "MaxEnergy"},
        {E::DropMoneyMultiplier, "DropMoneyMultiplier"},
        {E::TenfoldMoneyChance, "TenfoldMoneyChance"},
        {E::ChestChance, "ChestChance"},
        {E::ChestMoneyMultiplier, "ChestMoneyMultiplier"},
        {E::BubbleMoneyMultiplier, "BubbleMoneyMultiplier"},
        {E::BossTime, "BossTime"},
        {E::EquipLvUpMoney, "EquipLvUpMoney"},
        {E::EquipEnhanceMoney, "EquipEnhanceMoney"},
        {E::EnemyNumber, "EnemyNumber"},
        {E::BossHealth, "BossHealth"},
    }};
};
