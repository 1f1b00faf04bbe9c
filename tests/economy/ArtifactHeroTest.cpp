/*
 * Runs the artifact and hero services against the config tables and the player record of a new
 * game. The tests write balances and owned items straight into p(), call a static service method,
 * then compare three things: the player record, the ordered events in log->seen and the saves
 * counter. Artifacts are paid for in souls and heroes in diamonds, and most balances are set to
 * the exact price or one below it, so an error of one unit shows. Both counters run on through a
 * test, so they are cleared or reset where only the next call should count.
 */
#include <set>

#include "Cfg/ConfigTable.h"
#include "EconomyFixture.h"
#include "Service/ArtifactService.h"
#include "Service/HeroService.h"

using Cfg::ConfigTable;
using Cfg::Players::HeroKey;
using Service::ArtifactService;
using Service::HeroService;

namespace {

using economytest::EconomyTest;
using economytest::Strings;

// The row is picked by the number of artifacts owned before the summon, so SummonPrice(0) is the
// price of the first one and SummonPrice(3) that of the fourth.
BFN SummonPrice(int owned) {
    return BFN(static_cast<double>(ConfigTable::ArtifactSummon().Get(owned).Cost));
}

// Both helpers write ArtifactData directly, which leaves the save counter alone.
class ArtifactServiceTest : public EconomyTest {
protected:
    // Adds to what is owned already, or overwrites the level of an id that is there; it does not
    // clear the map first.
    void Own(std::initializer_list<std::pair<int, std::int64_t>> artifacts) {
        for (auto [id, level] : artifacts)
            p().ArtifactData[id] = level;
    }
    // Gives every row in the table level 1, which also sets back the level of an artifact owned
    // before.
    void OwnAll() {
        for (const auto& row : ConfigTable::ArtifactDict().Values())
            p().ArtifactData[row.Id] = 1;
    }
};

TEST_F(ArtifactServiceTest, SummonPaysThePriceOfTheCountOwnedAndAddsANewArtifactAtLevelOne) {
    Own({{2, 4}, {5, 1}, {9, 1}});
    // Three are owned, so the fourth price is due. Paying it exactly must leave zero souls.
    p().Soul = SummonPrice(3);
    log->seen.clear();
    auto result = ArtifactService::Summon();
    ASSERT_TRUE(result.Success) << result.Msg.value_or("");
    ASSERT_NE(result.Result, nullptr);
    EXPECT_EQ(p().ArtifactData.size(), 4u);
    EXPECT_EQ(p().ArtifactData.at(result.Result->Id), 1);
    EXPECT_EQ(p().ArtifactData.at(2), 4) << "the others keep their levels";
    EXPECT_EQ(p().Soul, BFN::ZERO);
    // Comparing the whole list fixes the order as well: the reduction with its amount comes first,
    // the success event last.
    EXPECT_EQ(log->seen, (Strings{"OnSoulReduce(" + SummonPrice(3).ToString() + ")", "OnSoulChange",
                                  "OnSummonArtifactSuccess"}));
    EXPECT_EQ(saves, 1);
}

TEST_F(ArtifactServiceTest, SummonsDrawEveryArtifactOnceThenRefuse) {
    // Enough for every price in turn, so the loop can only be stopped by running out of artifacts.
    p().Soul = BFN(1e9);
    std::set<int> drawn;
    for (std::size_t i = 0; i < ConfigTable::ArtifactDict().size(); ++i) {
        auto result = ArtifactService::Summon();
        ASSERT_TRUE(result.Success);
        // insert reports false in second when the id is already in the set, which would mean a
        // repeated draw.
        EXPECT_TRUE(drawn.insert(result.Result->Id).second) << "drew " << result.Result->Id << " twice";
    }
    EXPECT_EQ(GameData::NotOwnedArtifactCount(), 0);
    EXPECT_REFUSED_UNCHANGED(ArtifactService::Summon(), ArtifactService::AllSummoned);
}

TEST_F(ArtifactServiceTest, RefusalsLeaveTheSaveAsItWas) {
    Own({{1, 3}});
    // One artifact is owned, so this is one soul short of the second price.
    p().Soul = SummonPrice(1) - BFN::ONE;
    EXPECT_REFUSED_UNCHANGED(ArtifactService::Summon(), ArtifactService::NotEnoughSoulToSummon);

    const auto& row = ConfigTable::ArtifactDict().Get(1);
    // One soul short of the cost of ten levels from level 3.
    p().Soul = GameFormula::GetArtifactLvUpSoul(3, row, 10) - BFN::ONE;
    EXPECT_REFUSED_UNCHANGED(ArtifactService::LvUp(1, 10), ArtifactService::NotEnoughSoulToLvUp);
    // With souls in plenty, the refusals that follow must come from ownership or from the count,
    // not from the price.
    p().Soul = BFN(1e9);
    EXPECT_REFUSED_UNCHANGED(ArtifactService::LvUp(2, 1), ArtifactService::NotOwned);
    EXPECT_REFUSED_UNCHANGED(ArtifactService::LvUp(999, 1), ArtifactService::NotOwned);
    // A count of zero is refused like a negative one; a negative count would otherwise lower the
    // level.
    EXPECT_REFUSED_UNCHANGED(ArtifactService::LvUp(1, 0), ArtifactService::InvalidCount);
    EXPECT_REFUSED_UNCHANGED(ArtifactService::LvUp(1, -5), ArtifactService::InvalidCount);
    EXPECT_REFUSED_UNCHANGED(ArtifactService::ReSummon(4), ArtifactService::NotOwned);

    // With every artifact owned that is the answer, whatever the souls: it comes before the price.
    OwnAll();
    p().Soul = BFN::ZERO;
    EXPECT_REFUSED_UNCHANGED(ArtifactService::Summon(), ArtifactService::AllSummoned);
    // Artifact 3 is owned by now, but there is no unowned one left to take its place.
    EXPECT_REFUSED_UNCHANGED(ArtifactService::ReSummon(3), ArtifactService::AllSummoned);
}

TEST_F(ArtifactServiceTest, LevellingPaysTheFormulaAndDoesNotSave) {
    Own({{6, 2}});
    const auto& row = ConfigTable::ArtifactDict().Get(6);
    const BFN cost = GameFormula::GetArtifactLvUpSoul(2, row, 10);
    p().Soul = cost;
    log->seen.clear();
    // The second argument is the number of levels to add, not the level to reach: 2 + 10 = 12.
    ASSERT_TRUE(ArtifactService::LvUp(6, 10).Success);
    EXPECT_EQ(p().ArtifactData.at(6), 12);
    EXPECT_EQ(p().Soul, BFN::ZERO);
    EXPECT_EQ(log->seen, (Strings{"OnSoulReduce(" + cost.ToString() + ")", "OnSoulChange",
                                  "OnLvUpArtifact(10)", "OnLvUpArtifactSuccess"}));
    EXPECT_EQ(saves, 0);
}

TEST_F(ArtifactServiceTest, HugeLevelsCostFiniteSouls) {
    for (const auto& row : ConfigTable::ArtifactDict().Values()) {
        // A thousand levels from level one million. The finite check catches a coefficient that
        // overflowed to infinity or became NaN, the comparison a cost that fell to zero or below.
        const BFN cost = GameFormula::GetArtifactLvUpSoul(1000000, row, 1000);
        EXPECT_TRUE(std::isfinite(cost.coefficient) && cost > BFN::ZERO) << row.Id << " " << cost;
    }
}

TEST_F(ArtifactServiceTest, ReSummonFavoursTheFirstArtifactButNeverGivesTheOldOneBack) {
    // Drawn value 0.2: below 0.35, so artifact 1 comes back whenever it may.
    FixRandom(0.2f);
    Own({{4, 7}});
    log->seen.clear();
    auto result = ArtifactService::ReSummon(4);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Result->Id, 1);
    // The whole map is compared: artifact 4 is gone with its seven levels, and the replacement
    // starts at level 1.
    EXPECT_EQ(p().ArtifactData, (std::map<std::int32_t, std::int64_t>{{1, 1}}));
    // No soul event is expected, so the exchange costs nothing.
    EXPECT_EQ(log->seen, (Strings{"OnSummonArtifactSuccess"}));
    EXPECT_EQ(saves, 1);

    // Replacing artifact 1 itself never draws it by that rule, nor the old one by the fair draw.
    for (float v : {0.0f, 0.2f, 0.5f, 0.99f}) {
        // The first two values lie below 0.35, where artifact 1 would be favoured, and the last
        // two above it, so both ways of drawing are tried.
        FixRandom(v);
        // Set again on each pass, because the pass before swapped artifact 1 for another.
        p().ArtifactData = {{1, 3}};
        auto again = ArtifactService::ReSummon(1);
        ASSERT_TRUE(again.Success);
        EXPECT_NE(again.Result->Id, 1) << v;
        EXPECT_EQ(p().ArtifactData.size(), 1u);
    }
    // With artifact 1 owned the draw is among the not-owned ones only.
    for (float v : {0.0f, 0.3f, 0.99f}) {
        FixRandom(v);
        p().ArtifactData = {{1, 3}, {5, 2}};
        auto again = ArtifactService::ReSummon(5);
        ASSERT_TRUE(again.Success);
        EXPECT_NE(again.Result->Id, 1);
        EXPECT_NE(again.Result->Id, 5);
        EXPECT_EQ(p().ArtifactData.at(1), 3);
    }
}

TEST_F(ArtifactServiceTest, RecyclingRefundsEverySoulSpent) {
    // Summoned in this order: the first two summon prices, then levels 2 to 5 of the second.
    p().Soul = SummonPrice(0) + SummonPrice(1);
    ASSERT_TRUE(ArtifactService::Summon().Success);
    const auto second = ArtifactService::Summon();
    ASSERT_TRUE(second.Success);
    // The second artifact starts at level 1, so four levels take it to 5.
    const BFN levels = GameFormula::GetArtifactLvUpSoul(1, *second.Result, 4);
    p().Soul = levels;
    ASSERT_TRUE(ArtifactService::LvUp(second.Result->Id, 4).Success);
    EXPECT_EQ(p().Soul, BFN::ZERO);
    // The two summons saved as well; from here only the recycling is counted.
    saves = 0;
    log->seen.clear();

    ArtifactService::RecycleArtifact();
    EXPECT_TRUE(p().ArtifactData.empty());
    // The balance was zero before, so it now equals the refund. Summon prices depend on the count
    // owned, so the sum holds whichever artifacts were drawn.
    EXPECT_EQ(p().Soul, SummonPrice(0) + SummonPrice(1) + levels);
    // On a refund the change event comes before the amount, the reverse of the order when souls
    // are spent.
    EXPECT_EQ(log->seen, (Strings{"OnSoulChange", "OnSoulIncrease(" + p().Soul.ToString() + ")",
                                  "OnRecycleArtifactSuccess"}));
    EXPECT_EQ(saves, 1);

    // Nothing owned: nothing happens.
    const std::string before = Saved();
    log->seen.clear();
    ArtifactService::RecycleArtifact();
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(log->seen.empty());
}

// Adds nothing to the base, but a suite of its own lets the hero tests reuse a test name that the
// artifact suite also has.
class HeroServiceTest : public EconomyTest {};

TEST_F(HeroServiceTest, BuyingAndLevellingPayDiamonds) {
    const auto& hero = ConfigTable::HeroDic().Get(HeroKey::SwiftBlade);
    p().Diamond = hero.Price;
    log->seen.clear();
    ASSERT_TRUE(HeroService::Buy(hero).Success);
    EXPECT_EQ(p().HeroData.at(HeroKey::SwiftBlade), 1);
    EXPECT_EQ(p().Diamond, 0);
    // Diamonds raise the change event before the reduction, unlike souls.
    EXPECT_EQ(log->seen, (Strings{"OnDiamondChange", "OnDiamondReduce(" + std::to_string(hero.Price) + ")",
                                  "OnBuyHeroSuccess"}));
    EXPECT_EQ(saves, 1);

    // A bought hero at level 1 pays Price + a tenth; the default hero at level 1 pays Price.
    const int price = GameFormula::GetHeroLvUpPrice(1, hero);
    // For example, a price of 500 gives 500 + 50 = 550.
    EXPECT_EQ(price, hero.Price + hero.Price / 10);
    p().Diamond = price;
    log->seen.clear();
    ASSERT_TRUE(HeroService::LvUp(hero).Success);
    EXPECT_EQ(p().HeroData.at(HeroKey::SwiftBlade), 2);
    EXPECT_EQ(p().Diamond, 0);
    EXPECT_EQ(log->seen, (Strings{"OnDiamondChange", "OnDiamondReduce(" + std::to_string(price) + ")",
                                  "OnLvUpHeroSuccess"}));
    // The counter was not reset after the purchase, so this is the second save: levelling a hero
    // saves, while levelling an artifact does not.
    EXPECT_EQ(saves, 2);

    // FireKnight is owned from the start of a new game, with no purchase.
    const auto& first = ConfigTable::HeroDic().Get(HeroKey::FireKnight);
    EXPECT_EQ(GameFormula::GetHeroLvUpPrice(1, first), first.Price);
}

TEST_F(HeroServiceTest, RefusalsLeaveTheSaveAsItWas) {
    const auto& swift = ConfigTable::HeroDic().Get(HeroKey::SwiftBlade);
    const auto& first = ConfigTable::HeroDic().Get(HeroKey::FireKnight);
    p().Diamond = swift.Price - 1;
    EXPECT_REFUSED_UNCHANGED(HeroService::Buy(swift), HeroService::NotEnoughDiamondToBuy);
    EXPECT_FALSE(p().HeroData.contains(HeroKey::SwiftBlade));
    EXPECT_REFUSED_UNCHANGED(HeroService::LvUp(swift), HeroService::NotOwned);
    // Far more than needed for the check on ownership, so a short balance cannot be the reason for
    // the refusal.
    p().Diamond = 100000;
    EXPECT_REFUSED_UNCHANGED(HeroService::Buy(first), HeroService::AlreadyOwned);
    p().Diamond = GameFormula::GetHeroLvUpPrice(1, first) - 1;
    EXPECT_REFUSED_UNCHANGED(HeroService::LvUp(first), HeroService::NotEnoughDiamondToLvUp);
}

}  // namespace
