/*
 * Checks what a new player looks like and how that state survives JSON. DataUtil builds the player
 * from the config tables and the built-in skill list, and the tests compare the result with those
 * same sources. The later tests write a player to JSON and read it back, then load a sparse save
 * and complete it with FillMissing, which has to run after reading because reading alone adds
 * nothing.
 */
#include <gtest/gtest.h>

#include "Cfg/ConfigTable.h"
#include "Data/DataUtil.h"
#include "Data/Default/SkillDefaultData.h"
#include "SystemModule/GameMethods/GameFormula.h"

using Cfg::ConfigTable;
using Cfg::Equips::EquipPart;
using Data::DataUtil;
using Data::PlayerData;

namespace {

TEST(NewGame, StartsFromTheTablesAndTheBuiltInData) {
    const Cfg::TbGlobal& g = ConfigTable::Global();
    Api::Model::LoadDataVO data = DataUtil::InitData(1767225600);
    const PlayerData& p = data.Player;
    EXPECT_EQ(data.TotalOfflineSecond, 0);
    EXPECT_EQ(data.OfflineMoney, BFN::ZERO);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.MaxEnergy, g.InitMaxEnergy());
    EXPECT_EQ(p.CurrentEnergy, g.InitCurrentEnergy());
    EXPECT_EQ(p.LvUpExp, GameFormula::GetLvUpExp(BFN(1)));
    EXPECT_EQ(p.Record.LastSaveTime, 1767225600);
    EXPECT_EQ(p.Record.Lv, 1);
    EXPECT_EQ(p.Area.Number, 1);
    EXPECT_EQ(p.Area.MaxCount, 10);

    ASSERT_EQ(p.EquipDict.size(), 8u);
    // Counting alongside the loop requires keys 1 to 8 in rising order without a gap, so both the
    // numbering of EquipPart and the ordering of the dictionary matter here.
    int part = 1;
    for (const auto& [key, piece] : p.EquipDict) {
        EXPECT_EQ(static_cast<int>(key), part++);
        EXPECT_EQ(piece.Part, key);
        EXPECT_EQ(piece.Level, 1);
        EXPECT_EQ(piece.Enhancement, 0);
        EXPECT_EQ(piece.Damage, BFN(static_cast<double>(g.InitEquipDamage())));
        EXPECT_EQ(piece.BasePrice, GameFormula::GetEquipBasePrice(piece));
        EXPECT_TRUE(piece.Affixes.empty());
    }
    // These two are literals, not values taken from g, so a change to the weapon's starting price
    // or damage has to be made here as well.
    EXPECT_EQ(p.EquipDict.at(EquipPart::Weapon).BasePrice, BFN(50));
    EXPECT_EQ(p.EquipDict.at(EquipPart::Weapon).BaseDamage, BFN(4));

    ASSERT_EQ(p.EnhanceEquipList.size(), static_cast<size_t>(g.PendingEnhanceCount()));
    for (const auto& candidate : p.EnhanceEquipList) {
        EXPECT_EQ(candidate.Part, EquipPart::Weapon);
        EXPECT_EQ(candidate.Enhancement, 1);
        EXPECT_EQ(candidate.Level, 1);
        EXPECT_EQ(candidate.Affixes.size(), 1u);
        EXPECT_GT(candidate.Damage, BFN::ZERO);
    }

    ASSERT_EQ(p.SkillList.size(), 5u);
    for (const auto& skill : p.SkillList)
        EXPECT_EQ(skill.Level, 1);
    EXPECT_EQ(p.PartRunes, DataUtil::InitPartRunes());
    EXPECT_EQ(p.PartRunes.size(), 8u);

    ASSERT_FALSE(p.HeroData.empty());
    for (const auto& [key, level] : p.HeroData) {
        EXPECT_EQ(level, 1);
        EXPECT_EQ(ConfigTable::HeroDic().Get(key).Access, Cfg::Common::Access::DefaultOwn);
    }
    // Stops at the first default-owned hero in table order. With two such heroes, the earlier row
    // must be both current and next.
    for (const auto& hero : ConfigTable::Heroes())
        if (hero.Access == Cfg::Common::Access::DefaultOwn) {
            EXPECT_EQ(p.CurrentHero, hero.Key);
            EXPECT_EQ(p.NextHero, hero.Key);
            break;
        }
    EXPECT_EQ(p.AffixDict.size(), Cfg::EnumInfo<Cfg::Players::PlayerAffix>::Members.size());
    EXPECT_EQ(p.AffixDict.at(Cfg::Players::PlayerAffix::ChestMoneyMultiplier), 10.0f);
}

TEST(NewGame, TwoGamesNeverShareSkillRecords) {
    PlayerData first = DataUtil::InitPlayerData(0);
    PlayerData second = DataUtil::InitPlayerData(0);
    first.SkillList[1].Level = 9;
    first.SkillList[1].Value += 3;
    EXPECT_EQ(second.SkillList[1].Level, 1);
    // The built-in entry stays at level 0 while a new player's copy is at level 1, so the level
    // must be raised on the copy. A shared record would show 9 here and would no longer hold 0.5
    // below.
    EXPECT_EQ(Data::Default::SkillDefaultData::SkillList()[1].Level, 0);
    EXPECT_EQ(Data::Default::SkillDefaultData::SkillList()[1].Value, 0.5f);
}

TEST(NewGame, SaveRoundTripKeepsEverySavedMember) {
    PlayerData p = DataUtil::InitPlayerData(1767225600);
    nlohmann::ordered_json written = p;
    PlayerData read = written.get<PlayerData>();
    // Compares the written text, so a member counts only if it is part of the JSON. The ordered
    // type keeps keys in insertion order, which makes the two dumps comparable.
    EXPECT_EQ(nlohmann::ordered_json(read).dump(), written.dump());
}

TEST(NewGame, AnOldSaveGetsWhatCodeIndexes) {
    PlayerData read =
        nlohmann::ordered_json::parse(R"({"level":3,"equipDict":{"2":{"p":2,"l":7}},"skillList":[]})")
            .get<PlayerData>();
    EXPECT_EQ(read.EquipDict.size(), 1u);  // reading keeps what the save holds
    // Fills gaps without overwriting: the Helmet stored under key 2 keeps level 7, the other seven
    // parts arrive at level 1, and the empty skill list gets its five entries.
    DataUtil::FillMissing(read);
    EXPECT_EQ(read.EquipDict.size(), 8u);
    EXPECT_EQ(read.EquipDict.at(EquipPart::Helmet).Level, 7);
    EXPECT_EQ(read.EquipDict.at(EquipPart::Weapon).Level, 1);
    EXPECT_EQ(read.SkillList.size(), 5u);
    EXPECT_EQ(read.SkillList[0].SkillKey, "DirectDamage");
    EXPECT_EQ(read.PartRunes.size(), 8u);
}

}  // namespace
