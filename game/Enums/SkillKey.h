#pragma once

#include "Cfg/EnumInfo.h"

namespace Enums {

// Skills and buffs. 0 to 4 are the player's skills, 5 to 7 the shop's buffs. Records keep the member
// name as text.
enum class SkillKey : std::int32_t {
    DirectDamage = 0,
    TapDamageBuff = 1,
    DropMoneyBuff = 2,
    AttackSpeedBuff = 3,
    FinalDamageBuff = 4,
    TapAttackNoEnergy = 5,
    SkillNoEnergy = 6,
    DoubleMoney = 7,
};

}  // namespace Enums

template <>
struct Cfg::EnumInfo<Enums::SkillKey> {
    using E = Enums::SkillKey;
    static constexpr std::array<EnumMember<E>, 8> Members{{
        {E::DirectDamage, "DirectDamage"},
        {E::TapDamageBuff, "TapDamageBuff"},
        {E::DropMoneyBuff, "DropMoneyBuff"},
        {E::AttackSpeedBuff, "AttackSpeedBuff"},
        {E::FinalDamageBuff, "FinalDamageBuff"},
        {E::TapAttackNoEnergy, "TapAttackNoEnergy"},
        {E::SkillNoEnergy, "SkillNoEnergy"},
        {E::DoubleMoney, "DoubleMoney"},
    }};
};
