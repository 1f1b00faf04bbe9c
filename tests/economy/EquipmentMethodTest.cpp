/*
 * Covers the two ways of spending money on equipment: levelling a worn piece, and buying one of
 * the advancement candidates in EnhanceEquipList. Both take two steps: a quote writes the price
 * into the record, then the purchase pays that stored price and is refused if the quote does not
 * fit. The static flag canUseMoney bars a purchase while another is running, and the fixture sets
 * it back to true after each test. Further tests cover huge levels, the sound pitch, the item
 * dialog and the text helpers for names and affixes.
 */
#include <cmath>
#include <functional>

#include "Cfg/ConfigTable.h"
#include "EconomyFixture.h"
#include "SystemModule/GameMethods/AffixUtil.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/EquipUtil.h"
#include "UI/GlobalUI.h"

using Cfg::Equips::EquipPart;
using Cfg::Equips::EquipQuality;
using Cfg::Players::PlayerAffix;
using Data::Model::AffixModel;
using Data::Model::EquipData;
using Player::EquipmentMethod;

namespace {

using economytest::EconomyTest;
using economytest::Strings;

class EquipmentMethodTest : public EconomyTest {
protected:
    // Returns a reference into the player's own map, so writing through it changes the save, and a
    // purchase shows through a reference taken earlier.
    EquipData& Piece(EquipPart part) { return p().EquipDict.at(part); }
    // Zero fails as well as infinity and NaN, since a quote has to be a positive amount.
    bool Finite(const BFN& v) { return std::isfinite(v.coefficient) && v > BFN::ZERO; }
};

TEST_F(EquipmentMethodTest, LevelUpPaysTheQuoteExactlyAndGrantsItsLevelsAndDamage) {
    EquipData& weapon = Piece(EquipPart::Weapon);
    EquipmentMethod::QuoteLevelUp(weapon, 5);
    // Worked out before the purchase, which changes weapon.Damage through the same reference.
    const BFN damage = weapon.Damage + weapon.LvUpDamage;
    EXPECT_EQ(weapon.LvUpMoney, GameFormula::GetEquipLvUpMoney(weapon, 5, 0));
    p().Money = weapon.LvUpMoney;  // exactly the quote
    log->seen.clear();

    auto result = EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 5);
    ASSERT_TRUE(result.Success) << result.Msg.value_or("");
    EXPECT_EQ(p().Money, BFN::ZERO);
    EXPECT_EQ(weapon.Level, 6);
    EXPECT_EQ(weapon.Damage, damage);
    // LvUpMoney is read after the purchase, so this also relies on the quoted price still standing
    // in the record.
    EXPECT_EQ(log->seen, (Strings{"OnMoneyReduce(" + weapon.LvUpMoney.ToString() + ")", "OnMoneyChange",
                                  "OnLvUpEquip(5)", "OnLvUpEquipSuccess"}));
    EXPECT_EQ(saves, 0) << "the periodic save keeps a levelling";
    EXPECT_TRUE(EquipmentMethod::canUseMoney);
}

TEST_F(EquipmentMethodTest, CountZeroBuysUpToTheNextMultiplierLevelOrOneLevel) {
    const int maxLv = Cfg::ConfigTable::Global().EquipMultipleMaxLv();
    // expectedLevels is the number of levels bought, not the level reached.
    struct Case {
        int level, expectedLevels;
    };
    // The first multiplier levels are 10 and 25: from 3 there are 7 levels to go, from 10 itself
    // 15, and from 24 just 1. At or beyond the last one there is no target, so a single level is
    // bought.
    for (const Case& c : {Case{3, 7}, Case{10, 15}, Case{24, 1}, Case{maxLv, 1}, Case{maxLv + 7, 1}}) {
        EquipData& weapon = Piece(EquipPart::Weapon);
        weapon.Level = c.level;
        // Must follow the change of level, because a quote only holds for the level it was made
        // at.
        EquipmentMethod::QuoteLevelUp(weapon, 0);
        // The quote stores the count it worked out, while the purchase below is asked for 0 again,
        // just as the quote was.
        EXPECT_EQ(weapon.LvUpQuoteCount, c.expectedLevels) << c.level;
        p().Money = weapon.LvUpMoney;
        log->seen.clear();
        ASSERT_TRUE(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 0).Success) << c.level;
        EXPECT_EQ(weapon.Level, c.level + c.expectedLevels);
        // Only matches the bare name or the name followed by a bracket, so OnLvUpEquipSuccess is
        // left out. The event carries the levels really bought, not the 0 asked for.
        EXPECT_EQ(log->Only({"OnLvUpEquip"}),
                  (Strings{"OnLvUpEquip(" + std::to_string(c.expectedLevels) + ")"}));
    }
}

TEST_F(EquipmentMethodTest, RefusedLevelUpsChangeNothing) {
    EquipData& weapon = Piece(EquipPart::Weapon);
    EquipmentMethod::QuoteLevelUp(weapon, 5);
    // One below the quoted price.
    p().Money = weapon.LvUpMoney - BFN::ONE;
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 5),
                             EquipmentMethod::NotEnoughMoney);

    // Money in plenty, so that the refusals that follow are due to the quote and not to the
    // balance.
    p().Money = BFN(1e30);
    // A quote for 5 levels must not buy 50, nor 1.
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 50),
                             EquipmentMethod::QuoteMismatch);
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 1),
                             EquipmentMethod::QuoteMismatch);
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, -3),
                             EquipmentMethod::QuoteMismatch);
    // A piece never quoted, and a quote made at another level.
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Helmet, 1),
                             EquipmentMethod::QuoteMismatch);
    // This purchase is the one quoted. It moves the weapon from level 1 to 6, so repeating it no
    // longer fits a quote made at level 1.
    ASSERT_TRUE(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 5).Success);
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 5),
                             EquipmentMethod::QuoteMismatch);

    // A fresh, valid quote leaves the flag as the only possible reason for the refusal.
    EquipmentMethod::QuoteLevelUp(weapon, 5);
    EquipmentMethod::canUseMoney = false;
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 5),
                             EquipmentMethod::PurchaseRunning);
}

TEST_F(EquipmentMethodTest, APurchaseStartedFromItsOwnEventIsRefused) {
    EquipData& weapon = Piece(EquipPart::Weapon);
    EquipmentMethod::QuoteLevelUp(weapon, 1);
    p().Money = BFN(1e9);
    // Stays empty if the handler never runs, which the ASSERT on it below tells apart from a
    // refusal.
    std::optional<EquipmentMethod::Result> inner;
    // Runs while the outer purchase is still in progress. It quotes again first, so that the inner
    // attempt cannot fail on an outdated quote instead of the flag.
    Core::EventSystem::Events::OnLvUpEquip.Add(Core::EventSystem::Callback<int>([&](int) {
        EquipmentMethod::QuoteLevelUp(weapon, 1);
        inner = EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 1);
    }));
    ASSERT_TRUE(EquipmentMethod::EquipLevelUp(EquipPart::Weapon, 1).Success);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Msg.value_or(""), EquipmentMethod::PurchaseRunning);
    // Only the outer purchase counted: 1 + 1 = 2.
    EXPECT_EQ(weapon.Level, 2);
    // The flag is released once the outer purchase is over, even though an inner one was refused
    // meanwhile.
    EXPECT_TRUE(EquipmentMethod::canUseMoney);
}

TEST_F(EquipmentMethodTest, PitchRisesFromOneAtAMultiplierLevelTowardsTheNext) {
    struct Case {
        int level;
        // Expected as (1 - levels left / gap) × 0.5 + 1. At level 24 one level of the 15 between
        // 10 and 25 is left, which gives about 1.467; at 49 one of 25 is left, giving 1.48. At
        // level 0 the whole gap of 10 is left, so the pitch is 1.
        float pitch;
    };
    // Multiplier levels 10, 25, 50: the pitch is 1 on one and climbs over the gap to the next.
    for (const Case& c :
         {Case{10, 1.0f}, Case{24, (1.0f - 1.0f / 15.0f) * 0.5f + 1.0f}, Case{25, 1.0f},
          Case{49, (1.0f - 1.0f / 25.0f) * 0.5f + 1.0f}, Case{0, (1.0f - 10.0f / 10.0f) * 0.5f + 1.0f},
          Case{Cfg::ConfigTable::Global().EquipMultipleMaxLv(), 1.0f}})
        EXPECT_FLOAT_EQ(EquipmentMethod::LvUpPitch(c.level), c.pitch) << c.level;
}

TEST_F(EquipmentMethodTest, HugeLevelsQuoteFiniteNumbers) {
    for (EquipPart part : {EquipPart::Weapon, EquipPart::Ring}) {
        EquipData& piece = Piece(part);
        piece.Level = 1000000;
        // 10^900 is far beyond the range of a double, so a calculation that passed through a plain
        // double would come out infinite.
        piece.Damage = BFN(1, 900);
        EquipmentMethod::QuoteLevelUp(piece, 1000);
        EXPECT_TRUE(Finite(piece.LvUpMoney)) << piece.LvUpMoney;
        EXPECT_TRUE(Finite(piece.LvUpDamage)) << piece.LvUpDamage;
        // Only finiteness is asked of the multiplier, not that it is above zero.
        EXPECT_TRUE(std::isfinite(piece.LvUpBaseDamageMultiple.coefficient));
        p().Money = piece.LvUpMoney;
        ASSERT_TRUE(EquipmentMethod::EquipLevelUp(part, 1000).Success);
        EXPECT_EQ(piece.Level, 1001000);
        // Paying the exact quote has to leave exactly zero at this size too, with no remainder
        // from rounding.
        EXPECT_EQ(p().Money, BFN::ZERO);
    }
}

class BuyEquipTest : public EquipmentMethodTest {
protected:
    // Candidates come without a quote, and BuyEquip refuses them until they have one. It has to be
    // called again whenever the list is replaced, and it loops by reference so that the prices
    // land in the list itself.
    void QuoteAll() {
        for (EquipData& c : p().EnhanceEquipList)
            EquipmentMethod::QuoteEnhance(c);
    }
};

TEST_F(BuyEquipTest, AdvancementKeepsTheOldDamageMergesAffixesAndRollsTheNextPart) {
    EquipData& old = Piece(EquipPart::Weapon);
    old.Damage = BFN(500);
    old.Level = 40;
    old.Affixes = {AffixModel(PlayerAffix::CriticalDamage, 0.2f),
                   AffixModel(PlayerAffix::DamageMultiplier, 0.1f)};
    // Quoted before the copy is taken, so the copy written back below carries its price.
    QuoteAll();
    // Changed as a copy and then put back. The copy outlives the purchase, which fills the list
    // with new candidates, and serves for the comparisons.
    EquipData candidate = p().EnhanceEquipList[1];
    candidate.Affixes = {AffixModel(PlayerAffix::DamageMultiplier, 0.05f)};
    p().EnhanceEquipList[1] = candidate;
    p().Money = candidate.BuyPrice;
    log->seen.clear();

    ASSERT_TRUE(EquipmentMethod::BuyEquip(1).Success);
    const EquipData& now = Piece(EquipPart::Weapon);
    // The old 500 is added on top of the candidate's damage, while the level starts again at 1
    // instead of 40.
    EXPECT_EQ(now.Damage, candidate.Damage + BFN(500));
    EXPECT_EQ(now.Level, 1);
    EXPECT_EQ(now.Enhancement, 1);
    EXPECT_EQ(now.Quality, candidate.Quality);
    // The candidate's affix comes first and takes in the old one of the same kind, 0.05 + 0.1 =
    // 0.15. The old affix it lacks is appended after it.
    ASSERT_EQ(now.Affixes.size(), 2u);
    EXPECT_EQ(now.Affixes[0].Affix, PlayerAffix::DamageMultiplier);
    EXPECT_FLOAT_EQ(now.Affixes[0].Value, 0.15f);
    EXPECT_EQ(now.Affixes[1].Affix, PlayerAffix::CriticalDamage);
    EXPECT_FLOAT_EQ(now.Affixes[1].Value, 0.2f);
    EXPECT_EQ(p().Money, BFN::ZERO);
    // After the weapon it is the helmet's turn. The helmet has no advancement yet, so its
    // candidates are for the first.
    for (const EquipData& next : p().EnhanceEquipList) {
        EXPECT_EQ(next.Part, EquipPart::Helmet);
        EXPECT_EQ(next.Enhancement, 1);
    }
    EXPECT_EQ(log->seen, (Strings{"OnMoneyReduce(" + candidate.BuyPrice.ToString() + ")", "OnMoneyChange",
                                  "OnEnhanceEquipSuccess"}));
    // An advancement is saved at once, unlike a levelling.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(EquipmentMethod::canUseMoney);
}

TEST_F(BuyEquipTest, AdvancingTheRingRollsWeaponCandidatesOneAdvancementOn) {
    // The ring is followed by the weapon again. The new candidates go by the weapon's own count, 4
    // + 1 = 5, and not by the 2 the ring has just reached.
    Piece(EquipPart::Weapon).Enhancement = 4;
    p().EnhanceEquipList = Data::DataUtil::BuildEnhanceEquip(EquipPart::Ring, 2);
    // The list was replaced on the line above, so these candidates have no quote yet.
    QuoteAll();
    p().Money = BFN(1, 300);
    ASSERT_TRUE(EquipmentMethod::BuyEquip(0).Success);
    EXPECT_EQ(Piece(EquipPart::Ring).Enhancement, 2);
    for (const EquipData& next : p().EnhanceEquipList) {
        EXPECT_EQ(next.Part, EquipPart::Weapon);
        EXPECT_EQ(next.Enhancement, 5);
    }
}

TEST_F(BuyEquipTest, TheDialogShowsTheCandidateBeforeItTakesTheOldDamage) {
    // The dialog has to exist before the purchase; the next line makes sure that it does.
    GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
    ASSERT_NE(GlobalUI::ItemDialog(), nullptr);
    QuoteAll();
    // A worn damage of 900 makes the order visible: a dialog filled after the merge would show the
    // candidate's damage plus 900.
    p().EquipDict.at(EquipPart::Weapon).Damage = BFN(900);
    // Copied before the purchase, since the list is rolled again during it.
    const EquipData candidate = p().EnhanceEquipList[2];
    p().Money = candidate.BuyPrice;
    ASSERT_TRUE(EquipmentMethod::BuyEquip(2).Success);
    const auto& dialog = *GlobalUI::ItemDialog();
    EXPECT_EQ(dialog.TitleLabel().Text(), "进阶装备");
    EXPECT_EQ(dialog.NameLabel().Text(), EquipUtil::HandleNameColorByQuality(candidate, true));
    // These flags give the damage and the affixes without the title line, because the name has a
    // label of its own.
    EXPECT_EQ(dialog.DescLabel().Text(), DescriptionText::GetEquipDescText(candidate, false, true, false));
    EXPECT_TRUE(dialog.DescLabel().Text().starts_with("伤害:" + candidate.Damage.ToString() + "\n"));
}

TEST_F(BuyEquipTest, RefusedAdvancementsChangeNothing) {
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::BuyEquip(0), EquipmentMethod::QuoteMismatch);  // not quoted
    QuoteAll();
    p().Money = p().EnhanceEquipList[0].BuyPrice - BFN::ONE;
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::BuyEquip(0), EquipmentMethod::NotEnoughMoney);
    p().Money = BFN(1, 300);
    // The list holds three candidates, so -1 and 3 are the nearest indexes outside 0 to 2.
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::BuyEquip(-1), EquipmentMethod::NoSuchCandidate);
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::BuyEquip(3), EquipmentMethod::NoSuchCandidate);
    EquipmentMethod::canUseMoney = false;
    EXPECT_REFUSED_UNCHANGED(EquipmentMethod::BuyEquip(0), EquipmentMethod::PurchaseRunning);
}

TEST_F(BuyEquipTest, CandidatesRollWholeDamageWithinTheirQualityBand) {
    for (int n : {1, 9, 40}) {
        for (const EquipData& c : Data::DataUtil::BuildEnhanceEquip(EquipPart::Belt, n)) {
            const float m = Cfg::ConfigTable::EquipQualityConfig().Get(c.Quality).BaseAttributeMultiplier;
            // Equal to its own ceiling means that the damage is a whole number.
            EXPECT_EQ(c.Damage, BFN(c.Damage).Ceil());
            EXPECT_GE(c.Damage, (c.BaseDamage * static_cast<double>(m)).Floor());
            // The roll lies between the quality multiplier and 0.01 above it: with a base of 1000
            // and a multiplier of 1.5, from 1500 to about 1510. Floor and Ceil widen the band to
            // whole numbers, as the damage itself is rounded.
            EXPECT_LE(c.Damage, (c.BaseDamage * static_cast<double>(m + 0.01f)).Ceil());
            EXPECT_EQ(c.Level, 1);
            EXPECT_EQ(c.Affixes.size(), 1u);
        }
    }
}

// Needs no player data, so it runs without the economy fixture.
TEST(EquipText, NamesAffixValuesAndQualityColours) {
    // Builds a new record for each check, as a record can keep a name it was given earlier.
    auto piece = [](EquipQuality quality) {
        EquipData p;
        p.Part = EquipPart::Weapon;
        p.Enhancement = 3;
        p.Quality = quality;
        return p;
    };
    EXPECT_EQ(EquipUtil::GenerateEquipName(piece(EquipQuality::General)), "普通 3阶武器");
    EXPECT_EQ(EquipUtil::GenerateEquipName(piece(EquipQuality::Rare)), "稀有 3阶武器");
    struct Colour {
        EquipQuality quality;
        // Picks the lighter of the two shades for a quality. General has no colour tag at all.
        bool light;
        const char* text;
    };
    for (const Colour& c : {Colour{EquipQuality::General, true, "普通 3阶武器"},
                            Colour{EquipQuality::Excellent, true, "<#66FF66>优秀 3阶武器</color>"},
                            Colour{EquipQuality::Excellent, false, "<#00CC00>优秀 3阶武器</color>"},
                            Colour{EquipQuality::Rare, true, "<#99B9FF>稀有 3阶武器</color>"},
                            Colour{EquipQuality::Rare, false, "<#0000ff>稀有 3阶武器</color>"}})
        EXPECT_EQ(EquipUtil::HandleNameColorByQuality(piece(c.quality), c.light), c.text);
    EXPECT_EQ(EquipUtil::GenerateEquipName(piece(static_cast<EquipQuality>(7))), std::nullopt)
        << "a quality without a phrase gives no name";

    struct Case {
        PlayerAffix affix;
        // A raw fraction for the affixes shown as percentages, so 0.0125 reads 1.25%; the others
        // print the number itself with a unit for points, seconds or pieces.
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{PlayerAffix::CriticalChance, 0.0125f, "1.25%"},
          Case{PlayerAffix::DamageMultiplier, 2.0f, "200.00%"}, Case{PlayerAffix::MaxEnergy, 3.0f, "3点"},
          Case{PlayerAffix::BossTime, 2.5f, "2.5秒"}, Case{PlayerAffix::EnemyNumber, 1.0f, "1个"},
          Case{PlayerAffix::BossHealth, 0.1f, "10.00%"}})
        EXPECT_EQ(AffixUtil::ValueToString(c.affix, c.value), c.text);

    std::vector<AffixModel> list{AffixModel(PlayerAffix::CriticalChance, 0.1f)};
    // An affix already in the list has its value added, 0.1 + 0.05 = 0.15, and the list does not
    // grow. The next call brings a new kind, which goes to the end.
    AffixUtil::MergeAffix(list, AffixModel(PlayerAffix::CriticalChance, 0.05f));
    AffixUtil::MergeAffix(list, AffixModel(PlayerAffix::AttackSpeed, 0.2f));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].Value, 0.15f);
    EXPECT_EQ(list[1].Affix, PlayerAffix::AttackSpeed);
}

}  // namespace
