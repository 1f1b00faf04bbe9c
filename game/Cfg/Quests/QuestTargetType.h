/*
 * Numbers the goals a quest can track and pairs each with its name for text output. A Quest stores
 * one of these beside TargetProgress, so the value says what that amount is measured in.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Quests {

// Values run from 1 to 23 without a gap; 0, the default in an empty Quest, names no goal.
enum class QuestTargetType : std::int32_t {
    GetMoney = 1,
    UseMoney = 2,
    GetSoulStorage = 3,
    UseSoul = 4,
    GetArtifact = 5,
    LvUpEquipment = 6,
    EnhanceEquipment = 7,
    UseDiamond = 8,
    UseSkill = 9,
    GetSkillPoint = 10,
    // ReachLv and LvUp (21) are distinct goals, as are ReachArea and PassArea (22), so a switch
    // needs a case for each.
    ReachLv = 11,
    ReachArea = 12,
    Reincarnation = 13,
    TapAttack = 14,
    TapBubble = 15,
    KillEnemy = 16,
    KillElite = 17,
    KillBoss = 18,
    KillChestMonster = 19,
    CriticalCount = 20,
    LvUp = 21,
    PassArea = 22,
    LvUpArtifact = 23,
};

}  // namespace Cfg::Quests

template <>
struct Cfg::EnumInfo<Cfg::Quests::QuestTargetType> {
    using E = Cfg::Quests::QuestTargetType;
    static constexpr std::array<EnumMember<E>, 23> Members{{
        {E::GetMoney, "GetMoney"},
        {E::UseMoney, "UseMoney"},
        {E::GetSoulStorage, "GetSoulStorage"},
        {E::UseSoul, "UseSoul"},
        {E::GetArtifact, "GetArtifact"},
        {E::LvUpEquipment, "LvUpEquipment"},
        {E::EnhanceEquipment, "EnhanceEquipment"},
        {E::UseDiamond, "UseDiamond"},
        {E::UseSkill, "UseSkill"},
        {E::GetSkillPoint, "GetSkillPoint"},
        {E::ReachLv, "ReachLv"},
        {E::ReachArea, "ReachArea"},
        {E::Reincarnation, "Reincarnation"},
        {E::TapAttack, "TapAttack"},
        {E::TapBubble, "TapBubble"},
        {E::KillEnemy, "KillEnemy"},
        {E::KillElite, "KillElite"},
        {E::KillBoss, "KillBoss"},
        {E::KillChestMonster, "KillChestMonster"},
        {E::CriticalCount, "CriticalCount"},
        {E::LvUp, "LvUp"},
        {E::PassArea, "PassArea"},
        {E::LvUpArtifact, "LvUpArtifact"},
    }};
};
