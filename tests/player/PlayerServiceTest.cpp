/*
 * Checks how PlayerService turns equipment, heroes, artifacts, runes and buffs into affix totals,
 * damage, energy, speed and money. The tests fill the global GameData player by hand, run a
 * calculation and compare the outcome with a formula rebuilt from the config tables. The fixture
 * records three events in the order they are raised, so the notification sequence is checked along
 * with the numbers. Player and events are global state, which is why both are reset after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Service/PlayerService.h"
#include "SystemModule/GameMethods/GameFormula.h"

using Cfg::ConfigTable;
using Cfg::Equips::EquipPart;
using Cfg::Players::PlayerAffix;
using Core::EventSystem::Callback;
using Core::EventSystem::Events;
using Data::GameData;
using Service::PlayerService;

namespace {

// Sets Damage directly instead of deriving it from the level, so the expected totals can be worked
// out from round numbers.
Data::Model::EquipData Piece(EquipPart part, double damage,
                             std::vector<Data::Model::AffixModel> affixes = {}) {
    Data::Model::EquipData piece;
    piece.Part = part;
    piece.Level = 1;
    piece.Damage = BFN(damage);
    piece.Affixes = std::move(affixes);
    return piece;
}

class PlayerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a default-built object, not from DataUtil's new game, so that the equipment,
        // affixes and buffs in a calculation are the ones the test put there.
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
        Events::OnDamageCalc.Add(Callback<>([this] { raised.push_back("DamageCalc"); }));
        Events::OnPlayerAffixCalc.Add(Callback<>([this] { raised.push_back("PlayerAffixCalc"); }));
        Events::OnMaxEnergyCalc.Add(Callback<>([this] { raised.push_back("MaxEnergyCalc"); }));
    }
    void TearDown() override {
        // The callbacks capture this fixture. Left registered, they would be called by a later
        // test through a dangling pointer.
        Events::Reset();
        GameData::Reset();
    }
    // Looks the player up on each call because SetUp replaces the object behind GameData.
    Data::PlayerData& p() { return GameData::Player(); }
    const Cfg::TbGlobal& g = ConfigTable::Global();
    std::vector<std::string> raised;
};

TEST_F(PlayerServiceTest, BareAffixMapHoldsTheFourBaseEntries) {
    PlayerService::CalcPlayerAffix();
    EXPECT_EQ(p().AffixDict.size(), 4u);
    EXPECT_FLOAT_EQ(p().GetAffixValue(PlayerAffix::CriticalChance), 0.01f);
    EXPECT_FLOAT_EQ(p().GetAffixValue(PlayerAffix::CriticalDamage), 2.0f);
    EXPECT_FLOAT_EQ(p().GetAffixValue(PlayerAffix::ChestChance), 0.01f);
    EXPECT_FLOAT_EQ(p().GetAffixValue(PlayerAffix::ChestMoneyMultiplier), 10.0f);
    // Damage and max energy are recomputed before the affix event goes out, so its listeners
    // already see values based on the new affixes.
    EXPECT_EQ(raised, (std::vector<std::string>{"DamageCalc", "MaxEnergyCalc", "PlayerAffixCalc"}));
}

TEST_F(PlayerServiceTest, AffixTotalsSumPiecesArtifactsAndEveryOwnedHero) {
    const auto& artifact = ConfigTable::ArtifactDict().Values()[0];
    const auto& hero = ConfigTable::Heroes()[0];
    // The affix comes from the first artifact in the table, so that pieces, artifact and possibly
    // the hero all feed one total, whatever that row holds.
    const PlayerAffix affix = artifact.Affix;
    p().EquipDict[EquipPart::Weapon] = Piece(EquipPart::Weapon, 1, {{affix, 0.25f}});
    p().EquipDict[EquipPart::Ring] = Piece(EquipPart::Ring, 1, {{affix, 0.5f}});
    p().ArtifactData[artifact.Id] = 3;
    p().HeroData[hero.Key] = 4;

    PlayerService::CalcPlayerAffix();
    // The two pieces give 0.25 + 0.5 = 0.75. The artifact adds its value at level 3, and the hero
    // its value at level 4 if it has this affix.
    float expected = 0.25f + 0.5f + GameFormula::GetArtifactLvUpValue(0, artifact, 3);
    if (const float* base = hero.Affix.GetOrDefault(affix))
        expected += GameFormula::GetHeroAffixValue(4, *base, hero);
    // CriticalChance has a base entry of 0.01 even for a bare player, so the base joins the sum
    // when the table row uses that affix.
    if (affix == PlayerAffix::CriticalChance) expected += 0.01f;
    EXPECT_FLOAT_EQ(p().GetAffixValue(affix), expected);
    for (const auto& [heroAffix, base] : hero.Affix)
        if (heroAffix != affix && p().AffixDict.contains(heroAffix)) {
            EXPECT_GT(p().AffixDict.at(heroAffix), 0.0f) << static_cast<int>(heroAffix);
        }
}

TEST_F(PlayerServiceTest, DamageCombinesSoulsLevelRunesAndBuffs) {
    p().Level = 10;
    p().Soul = BFN(20);
    p().EquipDict[EquipPart::Weapon] = Piece(EquipPart::Weapon, 100);
    p().EquipDict[EquipPart::Helmet] = Piece(EquipPart::Helmet, 50);
    p().PartRunes = {{EquipPart::Weapon, 2}, {EquipPart::Helmet, 0}};
    p().AffixDict[PlayerAffix::DamageMultiplier] = 0.5f;
    p().AffixDict[PlayerAffix::AutoDamageMultiplier] = 1.0f;
    p().BuffAffixDict[PlayerAffix::TapDamageMultiplier] = 0.5f;
    p().BuffAffixDict[PlayerAffix::FinalDamageMultiplier] = 0.1f;

    PlayerService::CalcDamage();

    const double lv = static_cast<double>(GameFormula::GetLvDamageMultiple(10));
    // The affix, the soul bonus and the level bonus are added together first and applied once as 1
    // + all. Multiplying them one after another would give a larger result.
    const double all = 0.5 + 20 * static_cast<double>(g.SoulDamageMultiplier()) + lv;
    // Two runes on the weapon give twice RunesMultiple, and that factor applies to the weapon's
    // share alone. The helmet has no runes and keeps a bonus of zero.
    const float r = g.RunesMultiple() * 2;
    // The floor is taken on the sum over the pieces.
    const double damage = std::floor(100 * (1 + all) * (1 + static_cast<double>(r)) + 50 * (1 + all));
    EXPECT_NEAR(static_cast<double>(p().AllDamageMultiple), all, 1e-6);
    EXPECT_EQ(p().Damage, BFN(damage));
    EXPECT_NEAR(static_cast<double>(p().EquipMultiple().at(EquipPart::Weapon)), r, 1e-7);
    EXPECT_EQ(p().EquipMultiple().at(EquipPart::Helmet), BFN::ZERO);
    // Starts from the floored Damage and floors again. Auto damage takes 1 + 1.0 = 2 from the
    // affixes and tap damage 1 + 0.5 = 1.5 from the buffs, and both take the 0.1 final buff. The
    // factor is written as 1.1f widened to double because the float differs slightly from 1.1,
    // which can move a floor to the neighbouring whole number.
    EXPECT_EQ(p().AutoDamage, BFN(std::floor(damage * 2 * static_cast<double>(1.1f))));
    EXPECT_EQ(p().TapDamage, BFN(std::floor(damage * 1.5 * static_cast<double>(1.1f))));
    EXPECT_EQ(p().GetEquipMultiple(EquipPart::Helmet, BFN(50)), BFN(std::floor(50 * (1 + all))));
    EXPECT_EQ(raised, (std::vector<std::string>{"DamageCalc"}));
}

TEST_F(PlayerServiceTest, WithoutAffixesAutoAndTapDamageEqualDamage) {
    p().EquipDict[EquipPart::Weapon] = Piece(EquipPart::Weapon, 33.7);
    PlayerService::CalcDamage();
    EXPECT_EQ(p().AutoDamage, p().Damage);
    EXPECT_EQ(p().TapDamage, p().Damage);
    // Flooring again must change nothing, which shows that 33.7 did not leave a fraction in the
    // stored damage.
    EXPECT_EQ(p().Damage, p().Damage.compressed().Floor());
}

TEST_F(PlayerServiceTest, MaxEnergyTakesTheWholePartOfItsAffix) {
    p().Level = 3;
    p().CurrentEnergy = 1000;
    p().AffixDict[PlayerAffix::MaxEnergy] = 2.9f;
    PlayerService::CalcMaxEnergy();
    // The lone 2 is 2.9 with its fraction dropped. The other 2 counts the level-ups from level 1
    // to level 3.
    EXPECT_EQ(p().MaxEnergy, g.InitMaxEnergy() + 2 + 2 * g.LevelUpAddMaxEnergy());
    // Recomputing the maximum leaves the current energy as it was.
    EXPECT_EQ(p().CurrentEnergy, 1000);
}

TEST_F(PlayerServiceTest, MoveSpeedAndRealMoney) {
    p().BuffAffixDict[PlayerAffix::MoveSpeed] = 0.5f;
    PlayerService::CalcMoveSpeed();
    // The buff is a share added to one: base speed times 1 + 0.5.
    EXPECT_FLOAT_EQ(p().MoveSpeed, g.BaseMoveSpeed() * 1.5f);

    EXPECT_EQ(PlayerService::GetRealMoney(BFN(7)), BFN(7));
    Data::Model::BuffData doubleMoney;
    doubleMoney.SkillKey = "DoubleMoney";
    doubleMoney.SkillType = Enums::SkillType::GoodsBuff;
    p().AddBuff(doubleMoney);  // no time left on it: it still counts while held
    EXPECT_EQ(PlayerService::GetRealMoney(BFN(7)), BFN(14));
}

TEST_F(PlayerServiceTest, FullRecomputeOfARichPlayer) {
    const auto& hero = ConfigTable::Heroes()[0];
    p().Level = 40;
    p().Soul = BFN(1.5, 3);
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members) {
        p().EquipDict[m.value] = Piece(m.value, 1000, {{PlayerAffix::DamageMultiplier, 0.1f}});
        p().PartRunes[m.value] = 1;
    }
    for (const auto& [id, artifact] : ConfigTable::ArtifactDict())
        p().ArtifactData[id] = 5;
    p().HeroData[hero.Key] = 2;
    Data::Model::BuffData buff;
    buff.SkillKey = "FinalDamageBuff";
    buff.SkillType = Enums::SkillType::AffixBuff;
    buff.Affix = PlayerAffix::FinalDamageMultiplier;
    buff.Value = 0.2f;
    p().AddBuff(buff);

    PlayerService::CalcAll();
    // Eight pieces at 0.1 make 0.8, and artifacts or the hero may add more, hence a lower bound.
    // The small margin absorbs float rounding from repeated addition.
    EXPECT_GE(p().GetAffixValue(PlayerAffix::DamageMultiplier), 0.8f - 1e-6f);
    // Eight pieces of 1000 already make 8000 before multipliers, so a strictly larger value proves
    // that bonuses were applied.
    EXPECT_GT(p().Damage, BFN(8000));
    EXPECT_GT(p().AutoDamage, p().Damage);
    EXPECT_EQ(p().EquipMultiple().size(), 8u);
    // The first three entries are the sequence CalcPlayerAffix raises on its own. The last one
    // shows that CalcAll recomputes max energy once more after it.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"DamageCalc", "MaxEnergyCalc", "PlayerAffixCalc", "MaxEnergyCalc"}));
}

}  // namespace

namespace {

TEST_F(PlayerServiceTest, OfflineMoneyCountsKillsOfThePlainAreaBefore) {
    BFN kills;
    EXPECT_EQ(p().GetOfflineMoney(3600, kills), BFN::ZERO);  // no damage: nothing
    EXPECT_EQ(kills, BFN::ZERO);

    // Puts the player in a boss area. The expected health and money below come from the area just
    // before it, so boss values must not enter the offline reward.
    p().Area = {g.BossAreaInterval(), 1, 1, Enums::AreaType::Boss};
    p().AutoDamage = BFN(1.0, 6);
    const int area = g.BossAreaInterval() - 1;
    BFN hp = GameFormula::GetEnemyHP(area, BFN::ZERO);
    BFN money = GameFormula::GetDropMoney(area, BFN::ZERO, BFN::ZERO);
    // Damage per second times 0.45 times 100 seconds, divided by enemy health. Kills are cut to a
    // whole number before they are multiplied by the money, so a partly beaten enemy pays nothing.
    BFN expectedKills = (BFN(1.0, 6) * BFN(0.45) * BFN(100) / hp).Floor();
    BFN got = p().GetOfflineMoney(100, kills);
    EXPECT_EQ(kills, expectedKills);
    EXPECT_EQ(got, expectedKills * money);

    Data::Model::BuffData doubleMoney;
    doubleMoney.SkillKey = "DoubleMoney";
    doubleMoney.SkillType = Enums::SkillType::GoodsBuff;
    p().AddBuff(doubleMoney);
    BFN doubledKills;
    EXPECT_EQ(p().GetOfflineMoney(100, doubledKills), got * BFN(2));
    // The buff doubles the money per kill and leaves the reported kill count alone.
    EXPECT_EQ(doubledKills, kills);
}

}  // namespace
