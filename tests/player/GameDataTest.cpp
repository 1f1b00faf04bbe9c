/*
 * Checks the rules behind the player's static game data: enemy counts and area types, built-in
 * tables, quest records, purchase counts, the game clock and a few small value types. GameData is
 * global state, so the fixture installs an empty save before each test and resets it afterwards.
 * Expected numbers are mostly computed from the loaded configuration rather than written out,
 * which lets the tests survive a change of balance values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Cfg/ConfigTable.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Data/Default/GameDefaultData.h"
#include "Data/Default/SkillDefaultData.h"
#include "Data/GameData.h"
#include "Data/Model/AffixRangeModel.h"
#include "Data/Model/BuffData.h"
#include "Service/Model/ServiceResult.h"
#include "SystemModule/Const/EnvironmentConst.h"

using Cfg::ConfigTable;
using Cfg::Players::PlayerAffix;
using Data::GameData;
using Data::Default::GameDefaultData;

namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
        // The two end times differ so that a test can tell which one was copied into a record.
        GameData::NowDailyQuestEndTime = 1000;
        GameData::NowWeeklyQuestEndTime = 5000;
    }
    void TearDown() override { GameData::Reset(); }
    const Cfg::TbGlobal& g = ConfigTable::Global();
};

TEST_F(GameDataTest, AreaTypeTestsBossBeforeEliteAndCountTestsEliteFirst) {
    // The product is a multiple of both intervals, so both rules match this area. With intervals
    // of 5 and 10, for example, it is area 50: its type is Boss, yet it gets the elite enemy
    // count. The two methods test in opposite order, and swapping either one breaks this.
    const int both = g.EliteAreaInterval() * g.BossAreaInterval();
    EXPECT_EQ(GameDefaultData::GetAreaType(both), Enums::AreaType::Boss);
    EXPECT_EQ(GameDefaultData::GetEnemyCount(both, 0.5f), g.EliteAreaEnemyCount());
    EXPECT_EQ(GameDefaultData::GetAreaType(1), Enums::AreaType::General);
    // If the boss interval is itself a multiple of the elite interval, the elite count wins there
    // too and the boss count can't be seen at this area.
    if (g.BossAreaInterval() % g.EliteAreaInterval() != 0) {
        EXPECT_EQ(GameDefaultData::GetEnemyCount(g.BossAreaInterval(), 0.5f), g.BossAreaEnemyCount());
    }
}

TEST_F(GameDataTest, EnemyNumberAffixRemovesItsWholePartAlwaysAndItsFractionByChance) {
    const int area = 1;  // a plain area
    // Integer division: area 1 adds nothing unless the interval is 1.
    const int base = g.GeneralAreaEnemyCount() + area / g.AddEnemyInterval();
    auto& affixes = GameData::Player().AffixDict;

    // The roll hits when it is at most the affix's fraction, so a roll of exactly 0 removes one
    // enemy even with an affix of 0.
    affixes[PlayerAffix::EnemyNumber] = 0;
    EXPECT_EQ(GameDefaultData::GetEnemyCount(area, 0.0f), std::max(1, base - 1));
    EXPECT_EQ(GameDefaultData::GetEnemyCount(area, 0.01f), std::max(1, base));

    // 1.5 always removes one enemy, and a second when the roll is at most 0.5: 0.5 removes two,
    // 0.51 only one.
    affixes[PlayerAffix::EnemyNumber] = 1.5f;
    EXPECT_EQ(GameDefaultData::GetEnemyCount(area, 0.5f), std::max(1, base - 2));
    EXPECT_EQ(GameDefaultData::GetEnemyCount(area, 0.51f), std::max(1, base - 1));

    // However large the affix, at least one enemy is left.
    affixes[PlayerAffix::EnemyNumber] = 1000;
    EXPECT_EQ(GameDefaultData::GetEnemyCount(area, 1.0f), 1);
}

TEST_F(GameDataTest, EquipmentFactorTableInItsOrder) {
    // The rows are compared by position, so inserting or reordering one fails here even if the
    // values stay.
    const auto& table = GameDefaultData::equipMultipleDict();
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table.front(), (std::pair<std::int32_t, float>{10, 2}));
    EXPECT_EQ(table[5], (std::pair<std::int32_t, float>{150, 16}));
    EXPECT_EQ(table.back(), (std::pair<std::int32_t, float>{300, 30}));
}

TEST_F(GameDataTest, BuiltInSkillsAndEnvironments) {
    const auto& skills = Data::Default::SkillDefaultData::SkillList();
    ASSERT_EQ(skills.size(), 5u);
    EXPECT_EQ(skills[0].SkillKey, "DirectDamage");
    EXPECT_EQ(skills[0].SkillType, Enums::SkillType::Damage);
    EXPECT_EQ(skills[3].SkillKey, "FinalDamageBuff");
    EXPECT_EQ(skills[3].Affix, PlayerAffix::FinalDamageMultiplier);
    EXPECT_EQ(skills[3].lvUpValue, 0.02f);
    EXPECT_EQ(skills[4].UnlockLevel, 25);
    EXPECT_EQ(skills[4].CooldownTime, 360);
    for (const auto& s : skills)
        EXPECT_EQ(s.Level, 0);
    EXPECT_EQ(SystemModule::Const::EnvironmentConst::Environments[3], "Crystal");
}

TEST_F(GameDataTest, QuestRecordsAreMadeOnFirstLookup) {
    const auto& quests = ConfigTable::QuestTable();
    ASSERT_FALSE(quests.empty());
    // Looking up a single target type creates the records of all quests, not just the matching
    // ones. A type without quests gives null, which callers have to check.
    auto* list = GameData::GetQuestDataByTargetType(quests.Values()[0].TargetType);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GameData::Player().QuestData.size(), quests.size());
    EXPECT_EQ(GameData::GetQuestDataByTargetType(static_cast<Cfg::Quests::QuestTargetType>(999)), nullptr);

    for (const auto& quest : quests.Values()) {
        const auto& record = GameData::Player().QuestData.at(quest.Id);
        // Daily and weekly quests take the end time of their own period; the other types start at
        // 0.
        double expected = quest.QuestType == Cfg::Quests::QuestType::Daily    ? 1000
                          : quest.QuestType == Cfg::Quests::QuestType::Weekly ? 5000
                                                                              : 0;
        EXPECT_EQ(record.EndTime, expected) << quest.Id;
    }
}

TEST_F(GameDataTest, AchievementKeepsItsEndTimeOnReset) {
    Cfg::Quests::Quest achievement;
    achievement.Id = 9;
    achievement.QuestType = Cfg::Quests::QuestType::Achievement;
    // Starts as a finished, rewarded record. The reset clears its progress and both flags but
    // leaves 77 in place, as an achievement has no period to renew.
    Data::Model::QuestData record{9, BFN(5), true, true, 77};
    GameData::InitQuestData(achievement, record);
    EXPECT_EQ(record.Progress, BFN::ZERO);
    EXPECT_FALSE(record.IsComplete);
    EXPECT_FALSE(record.IsReward);
    EXPECT_EQ(record.EndTime, 77);
}

TEST_F(GameDataTest, ShoppingCounts) {
    EXPECT_EQ(GameData::GetShoppingCountById(3), 0);
    EXPECT_EQ(GameData::AddShoppingCount(3, 1), 1);
    // A purchase record expires with the daily quests, hence the 1000 from SetUp. An id never
    // bought counts as 0, and AddShoppingCount returns the new total.
    EXPECT_EQ(GameData::Player().ShoppingData.at(3).EndTime, 1000);
    EXPECT_EQ(GameData::AddShoppingCount(3, 1), 2);
    EXPECT_EQ(GameData::GetShoppingCountById(3), 2);
}

TEST_F(GameDataTest, ClockAndArtifactCount) {
    GameData::Record().LastSaveTime = 100;
    GameData::Record().CurrentPlayTime = 2.5;
    // The time is the last save plus the seconds played since: 100 + 2.5.
    EXPECT_EQ(GameData::NowTime(), 102.5);
    for (const auto& [id, artifact] : ConfigTable::ArtifactDict())
        GameData::Player().ArtifactData[id] = 1;
    EXPECT_EQ(GameData::NotOwnedArtifactCount(), 0);
}

TEST_F(GameDataTest, NothingLoadedIsAClearError) {
    // TearDown resets again after this, so Reset has to work when nothing is loaded.
    GameData::Reset();
    EXPECT_THROW(GameData::Player(), std::logic_error);
}

TEST_F(GameDataTest, QuestBadgePathFollowsTheQuestType) {
    const auto& quest = ConfigTable::QuestTable().Values()[0];
    auto path = Core::RedDot::RedDotNodeConst::GetQuestRedPath(quest.Id);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], "QuestBtn");
    EXPECT_EQ(path[2], std::to_string(quest.Id));
    // An id that isn't in the quest table throws instead of giving a path to a badge that doesn't
    // exist.
    EXPECT_ANY_THROW(Core::RedDot::RedDotNodeConst::GetQuestRedPath(-12345));
}

TEST_F(GameDataTest, GoodsBuffsGetTheirKeyByContent) {
    Cfg::Shop::Goods goods;
    goods.GoodsValue = 600;
    goods.GoodsContent = Cfg::Shop::GoodsContent::TapAttackNoEnergy;
    auto buff = Data::Model::BuffData::FromGoods(goods);
    EXPECT_EQ(buff.SkillKey, "TapAttackNoEnergy");
    EXPECT_EQ(buff.SkillType, Enums::SkillType::GoodsBuff);
    // The goods value becomes the duration, while the remaining time stays 0 on a freshly made
    // buff.
    EXPECT_EQ(buff.Duration, 600);
    EXPECT_EQ(buff.DurationRemainTime, 0);
    goods.GoodsContent = Cfg::Shop::GoodsContent::Money;
    // Goods that aren't a buff leave the key unset, so callers must test it before use.
    EXPECT_FALSE(Data::Model::BuffData::FromGoods(goods).SkillKey.has_value());
}

TEST_F(GameDataTest, SmallRecords) {
    Data::Model::AffixRangeModel range(PlayerAffix::MoveSpeed, 0.05f, 0.1f);
    EXPECT_EQ(range.Decimals(), 3);
    EXPECT_EQ(Data::Model::AffixRangeModel(1, 2).Affix(), PlayerAffix::DamageMultiplier);

    auto failed = Service::Model::ServiceResult<std::string>::FailedResult("灵魂不足");
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.Msg, "灵魂不足");
    // A failed result still holds a default-constructed value; Success tells whether it means
    // anything.
    EXPECT_EQ(failed.Result, "");
    EXPECT_EQ(Service::Model::ServiceResult<int>::SuccessResult(4).Result, 4);
}

}  // namespace
