/*
 * Checks the arithmetic and bookkeeping of a player record on plain PlayerData values, with no
 * services behind them. Buffs made by one helper go in through AddBuff and out through RemoveBuff,
 * and the tests then read both the table of active buffs and the totals per affix, since the two
 * have to move together. The remaining tests cover the damage formulas and what a copy leaves
 * behind. Each test builds its own record, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include "Data/PlayerData.h"

using Cfg::Equips::EquipPart;
using Cfg::Players::PlayerAffix;
using Data::PlayerData;
using Data::Model::BuffData;
using Enums::SkillType;

namespace {

// The remaining time starts at the full duration. Level keeps its default, on which the refresh
// test relies when it expects 0.
BuffData Buff(const char* key, SkillType type, PlayerAffix affix, float value, float duration = 30) {
    BuffData b;
    b.SkillKey = key;
    b.SkillType = type;
    b.Affix = affix;
    b.Value = value;
    b.Duration = duration;
    b.DurationRemainTime = duration;
    return b;
}

TEST(PlayerData, NewInstanceStartsAtLevelOneWithNothing) {
    PlayerData p;
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.Money, BFN::ZERO);
    EXPECT_EQ(p.Diamond, 0);
    EXPECT_TRUE(p.EquipDict.empty());
    EXPECT_TRUE(p.SkillList.empty());
    EXPECT_TRUE(p.BuffDict.empty());
    EXPECT_FALSE(p.TargetQuestDict.has_value());
}

TEST(PlayerData, AffixValueAddsBuffTotals) {
    PlayerData p;
    EXPECT_EQ(p.GetAffixValue(PlayerAffix::MoveSpeed), 0.0f);
    p.AffixDict[PlayerAffix::CriticalChance] = 0.01f;
    p.BuffAffixDict[PlayerAffix::CriticalChance] = 0.5f;
    p.BuffAffixDict[PlayerAffix::AttackSpeed] = 0.25f;
    // 0.01 of the player's own plus 0.5 from buffs gives 0.51. An affix found in only one table
    // still counts, and one in neither reads as 0.
    EXPECT_FLOAT_EQ(p.GetAffixValue(PlayerAffix::CriticalChance), 0.51f);
    EXPECT_FLOAT_EQ(p.GetAffixValue(PlayerAffix::AttackSpeed), 0.25f);
}

TEST(PlayerData, AddingAnActiveBuffRefreshesOnlyItsClock) {
    PlayerData p;
    EXPECT_TRUE(
        p.AddBuff(Buff("TapDamageBuff", SkillType::AffixBuff, PlayerAffix::TapDamageMultiplier, 0.5f)));
    // Value, duration and level all differ from the first buff, so each field shows whether it was
    // taken over: both times move to 45, while value, level and the affix total stay.
    BuffData again = Buff("TapDamageBuff", SkillType::AffixBuff, PlayerAffix::TapDamageMultiplier, 9.0f, 45);
    again.Level = 7;
    EXPECT_FALSE(p.AddBuff(again));
    const BuffData& held = p.BuffDict.at(Enums::SkillKey::TapDamageBuff);
    EXPECT_EQ(held.Duration, 45);
    EXPECT_EQ(held.DurationRemainTime, 45);
    EXPECT_EQ(held.Value, 0.5f);
    EXPECT_EQ(held.Level, 0);
    EXPECT_FLOAT_EQ(p.BuffAffixDict.at(PlayerAffix::TapDamageMultiplier), 0.5f);
}

TEST(PlayerData, AffixBuffsOnOneAffixSumAndRemoveSeparately) {
    PlayerData p;
    p.AddBuff(Buff("TapDamageBuff", SkillType::AffixBuff, PlayerAffix::FinalDamageMultiplier, 0.5f));
    p.AddBuff(Buff("FinalDamageBuff", SkillType::AffixBuff, PlayerAffix::FinalDamageMultiplier, 0.25f));
    EXPECT_FLOAT_EQ(p.GetAffixValue(PlayerAffix::FinalDamageMultiplier), 0.75f);
    p.RemoveBuff("TapDamageBuff");
    EXPECT_FLOAT_EQ(p.GetAffixValue(PlayerAffix::FinalDamageMultiplier), 0.25f);
    p.RemoveBuff("FinalDamageBuff");
    // The entry has to go with its last buff; a total of zero left behind would fail here.
    EXPECT_FALSE(p.BuffAffixDict.contains(PlayerAffix::FinalDamageMultiplier));
    EXPECT_TRUE(p.BuffDict.empty());
}

TEST(PlayerData, GoodsAndDamageBuffsLeaveAffixTotalsAlone) {
    PlayerData p;
    EXPECT_TRUE(p.AddBuff(Buff("DoubleMoney", SkillType::GoodsBuff, PlayerAffix::DamageMultiplier, 3)));
    EXPECT_TRUE(p.AddBuff(Buff("DirectDamage", SkillType::Damage, PlayerAffix::DamageMultiplier, 3)));
    // Both buffs are held as active, but only the AffixBuff type feeds the totals, even though an
    // affix is filled in.
    EXPECT_TRUE(p.BuffAffixDict.empty());
    p.RemoveBuff("DoubleMoney");
    EXPECT_FALSE(p.BuffDict.contains(Enums::SkillKey::DoubleMoney));
}

TEST(PlayerData, BuffsWithoutAKnownKeyAreRefused) {
    PlayerData p;
    BuffData keyless;
    EXPECT_FALSE(p.AddBuff(keyless));
    EXPECT_FALSE(p.AddBuff(Buff("NoSuchSkill", SkillType::AffixBuff, PlayerAffix::MoveSpeed, 1)));
    p.RemoveBuff("SkillNoEnergy");  // not active: nothing happens
    EXPECT_TRUE(p.BuffDict.empty());
    EXPECT_TRUE(p.BuffAffixDict.empty());
}

TEST(PlayerData, EffectiveDamageOfAPiece) {
    PlayerData p;
    // Without bonuses the damage is only cut to a whole number.
    EXPECT_EQ(p.GetEquipMultiple(EquipPart::Weapon, BFN(10.7)), BFN(10));
    p.AllDamageMultiple = BFN(0.5);
    p.AddEquipMultiple(EquipPart::Weapon, BFN(0.1));
    // The two bonuses multiply each other: 100 * (1 + 0.5) * (1 + 0.1) = 165, where adding them
    // would give 160.
    EXPECT_EQ(p.GetEquipMultiple(EquipPart::Weapon, BFN(100)), BFN(165));
}

TEST(PlayerData, OfflineDamageAndCandidatePart) {
    PlayerData p;
    p.AutoDamage = BFN(200);
    EXPECT_EQ(p.OfflineSecondDamage(), BFN(90));
    EXPECT_EQ(p.NowEnhanceEquipPart(), EquipPart::Weapon);
    Data::Model::EquipData candidate;
    candidate.Part = EquipPart::Belt;
    p.EnhanceEquipList.push_back(candidate);
    EXPECT_EQ(p.NowEnhanceEquipPart(), EquipPart::Belt);
}

TEST(PlayerData, CopyDoesNotShareTheQuestIndex) {
    PlayerData p;
    p.QuestData[1].ID = 1;
    // The index holds pointers into this record's own QuestData. Copied along, they would still
    // point into the source, so a copy starts without an index while the quests themselves are
    // copied.
    p.TargetQuestDict.emplace();
    (*p.TargetQuestDict)[Cfg::Quests::QuestTargetType::GetMoney].push_back(&p.QuestData[1]);
    PlayerData copy = p;
    EXPECT_FALSE(copy.TargetQuestDict.has_value());
    EXPECT_EQ(copy.QuestData.at(1).ID, 1);
}

}  // namespace
