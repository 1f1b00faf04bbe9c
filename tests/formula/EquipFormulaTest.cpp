/*
 * Checks the equipment side of GameFormula: prices, damage, level-up costs, multipliers, quality
 * rolls and affixes. The fixture loads known tables before each test, and most tests then build a
 * piece with Piece and set its Level or BaseDamage to reach the case they want. Expected values
 * come from hand-worked numbers or the same formula in plain doubles or integers. Where a price or
 * damage outgrows a double, the test divides one BFN by another and compares the small ratio,
 * because the values themselves could not be cast.
 */
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "FormulaFixture.h"
#include "support/LogCapture.h"

namespace {

using Cfg::Equips::EquipPart;
using Cfg::Equips::EquipQuality;
using Cfg::Players::PlayerAffix;
using Data::Model::EquipData;
using formulatest::ExpectNear;
using formulatest::FormulaTest;

// Part and enhancement together fix the step n = part + 8 x enhancement that price and damage grow
// with. Both base values are stored in the piece, so a test can later change Level or overwrite
// BaseDamage without the other fields following.
EquipData Piece(int part, int enhancement, int level = 0) {
    EquipData e;
    e.Part = static_cast<EquipPart>(part);
    e.Enhancement = enhancement;
    e.Level = level;
    e.BasePrice = GameFormula::GetEquipBasePrice(e);
    e.BaseDamage = GameFormula::GetEquipBaseDamage(e);
    return e;
}

TEST_F(FormulaTest, FreshPiecesPriceAndDamage) {
    // Step 1 is the start of the curve: the price is 50, and the damage is 50 / (10 + 1.4) x 0.9 =
    // 3.95, rounded up to 4.
    EquipData weapon = Piece(1, 0);
    EXPECT_EQ(weapon.BasePrice, BFN(50));
    EXPECT_EQ(weapon.BaseDamage, BFN(4));
    // Part 8 without enhancement is step 8, seven factors of 25 above the first piece. The damage
    // divisor uses 1.4 to the step itself, hence the power 8 beside the 7.
    ExpectNear(Piece(8, 0).BasePrice, 50 * std::pow(25.0, 7));
    ExpectNear(Piece(8, 0).BaseDamage, std::ceil(50 * std::pow(25.0, 7) / (10 + std::pow(1.4, 8)) * 0.9));
}

TEST_F(FormulaTest, SevenFactorStartsAfterStep24) {
    struct Case {
        int part, enhancement;
        double factor;
    };
    // Steps n = part + 8 x enhancement of 24, 25, 26 and 27.
    const Case cases[] = {{8, 2, 1}, {1, 3, 7}, {2, 3, 343}, {3, 3, std::pow(7.0, 6)}};
    // With k = n - 24, the extra factor is 7^(k(k + 1)/2): 1, 7, 7^3 = 343 and 7^6 for k = 0 to 3.
    // Each step past 24 thus adds one more seven than the step before it.
    for (const auto& c : cases) {
        int n = c.part + 8 * c.enhancement;
        // The price without any sevens: 25 per step and 95 per enhancement. Dividing by it leaves
        // the factor alone, small enough to compare as a double.
        BFN plain = BFN(50) * BFN::Pow(BFN(25), n - 1) * BFN::Pow(BFN(95), c.enhancement);
        BFN ratio = Piece(c.part, c.enhancement).BasePrice / plain;
        EXPECT_NEAR(static_cast<double>(ratio), c.factor, c.factor * 1e-12) << n;
    }
}

TEST_F(FormulaTest, BaseDamageStaysPositiveAfterManyAdvancements) {
    // 1.4^n leaves the double range at n = 2110; the damage must not collapse to 0 there.
    for (int enhancement : {262, 263, 264, 400}) {
        // Enhancements 262 and 263 give steps 2097 and 2105, still inside the double range; 264
        // and 400 give 2113 and 3201, beyond it.
        EquipData e = Piece(1, enhancement);
        BFN perPrice = e.BaseDamage / e.BasePrice;
        EXPECT_TRUE(std::isfinite(e.BaseDamage.coefficient)) << enhancement;
        // At such steps the 10 in the divisor and the rounding up are too small to matter, so
        // damage per price is simply 0.9 / 1.4^n.
        BFN expected = BFN(0.9) / BFN::Pow(BFN(1.4), 1 + 8 * enhancement);
        EXPECT_NEAR(static_cast<double>(perPrice / expected), 1, 1e-9) << enhancement;
    }
}

TEST_F(FormulaTest, EnhancePriceHasAFloorOfOne) {
    EquipData weapon = Piece(1, 0);
    // 0.1f is slightly off 0.1, so the expected value widens the same float; with a double 0.1 the
    // exact comparison could fail. A full discount would give 0, which the floor lifts to 1.
    EXPECT_EQ(GameFormula::GetEquipEnhancePrice(weapon, 0.1f), BFN(50 - 50 * static_cast<double>(0.1f)));
    EXPECT_EQ(GameFormula::GetEquipEnhancePrice(weapon, 1.0f), BFN::ONE);
}

TEST_F(FormulaTest, LevelUpCostIsAGeometricSum) {
    EquipData weapon = Piece(1, 0);
    // The growth rate is a float widened to double. Writing 1.085 as a double would drift from the
    // formula as the power rises, far beyond the 1e-13 tolerance at 8000 levels.
    const double r = static_cast<double>(1.085f);
    EXPECT_EQ(GameFormula::GetEquipLvUpTotalCost(weapon, 0), BFN::ZERO);
    EXPECT_EQ(GameFormula::GetEquipLvUpTotalCost(weapon, 1), BFN(50));
    // Rounding up happens once, on the sum: 50 + 54.25 = 104.25 becomes 105.
    EXPECT_EQ(GameFormula::GetEquipLvUpTotalCost(weapon, 2), BFN(std::ceil(50 + 50 * r)));
    for (int lv : {10, 100, 1000, 8000}) {
        double expected = std::ceil((1 - std::pow(r, lv)) * 50 / (1 - r));
        ExpectNear(GameFormula::GetEquipLvUpTotalCost(weapon, lv), expected, 1e-13);
    }
    // The money for more levels is the difference of the two rounded-up totals.
    auto total = [&](int lv) { return std::ceil((1 - std::pow(r, lv)) * 50 / (1 - r)); };
    weapon.Level = 10;
    // Buying no levels still costs 1, unlike the total for 0 levels, which is 0.
    EXPECT_EQ(GameFormula::GetEquipLvUpMoney(weapon, 0, 0), BFN::ONE);
    ExpectNear(GameFormula::GetEquipLvUpMoney(weapon, 1, 0), total(11) - total(10));
    ExpectNear(GameFormula::GetEquipLvUpMoney(weapon, 25, 0.5f), (total(35) - total(10)) * 0.5, 1e-8);
}

TEST_F(FormulaTest, LevelUpCostStaysFiniteBeyondTheDoubleRange) {
    // r^lv overflows a double just below 8700 levels; the price must carry on growing by r.
    EquipData weapon = Piece(1, 0);
    const double r = static_cast<double>(1.085f);
    for (int lv : {8690, 8693, 8694, 8695, 8700, 100000, 1000000}) {
        weapon.Level = lv;
        BFN step = GameFormula::GetEquipLvUpMoney(weapon, 1, 0);
        weapon.Level = lv + 1;
        BFN next = GameFormula::GetEquipLvUpMoney(weapon, 1, 0);
        EXPECT_TRUE(std::isfinite(step.coefficient)) << lv;
        EXPECT_NEAR(static_cast<double>(next / step), r, 1e-6) << lv;
        // Back to the level step was priced at, so that the thousand levels begin with that same
        // level.
        weapon.Level = lv;
        BFN thousand = GameFormula::GetEquipLvUpMoney(weapon, 1000, 0);
        EXPECT_TRUE(thousand > step) << lv;
    }
}

TEST_F(FormulaTest, LevelMultipliers) {
    struct Case {
        int lv;
        double factor;
    };
    // A level that is no milestone multiplies by 1. At 300 the table's 30 applies, not the loop's
    // 10; after that every 300th level gives 10. Level 1000 is still valid but no multiple of 300,
    // and 1001 is past the maximum, which gives 0.
    const Case cases[] = {{10, 2},   {11, 1},   {150, 16}, {300, 30}, {350, 1},
                          {600, 10}, {900, 10}, {1000, 1}, {1001, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GameFormula::GetEquipLvUpMultiplier(c.lv), BFN(c.factor)) << c.lv;

    struct Step {
        int lv, next, prev;
    };
    // The next milestone lies strictly above the level, while the previous one may be the level
    // itself: 10 gives 25 and 10. A 0 means there is none, which from the maximum level 1000 on
    // holds in both directions.
    const Step steps[] = {{0, 10, 0},   {4, 10, 0},   {9, 10, 0},       {14, 25, 10}, {10, 25, 10},
                          {27, 50, 25}, {24, 25, 10}, {998, 1005, 900}, {1000, 0, 0}, {1200, 0, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(GameFormula::GetNextEquipMultiplierLv(s.lv), s.next) << s.lv;
        EXPECT_EQ(GameFormula::GetPrevEquipMultiplierLv(s.lv), s.prev) << s.lv;
    }
}

TEST_F(FormulaTest, TotalMultiplierAndDamageGain) {
    // The product of the milestones up to 300 is 23040000. Level 600 adds a factor of 10 and 900
    // another; level 5000 gets no more than these, since nothing multiplies past 1000.
    const double tableProduct = 2.0 * 2 * 2 * 3 * 4 * 16 * 20 * 25 * 30;
    struct Case {
        int lv;
        double total;
    };
    const Case cases[] = {
        {9, 1}, {10, 2}, {300, tableProduct}, {600, tableProduct * 10}, {5000, tableProduct * 100}};
    for (const auto& c : cases)
        ExpectNear(GameFormula::GetEquipLvUpTotalMultiplier(c.lv), c.total);

    EquipData weapon = Piece(1, 0, 9);
    BFN multiple;
    EXPECT_EQ(GameFormula::GetEquipLvUpDamage(weapon, 0, multiple), BFN::ZERO);
    EXPECT_EQ(multiple, BFN::ONE);
    // Level 9 deals 9 x 4 = 36. Level 10 reaches the first milestone and deals 10 x 4 x 2 = 80, a
    // gain of 44, and multiple reports the factor gained on the way.
    EXPECT_EQ(GameFormula::GetEquipLvUpDamage(weapon, 1, multiple), BFN(10 * 4 * 2 - 9 * 4));
    EXPECT_EQ(multiple, BFN(2));
}

TEST_F(FormulaTest, DamageGainIsTheExactWholeNumber) {
    // Level x base damage x total multiplier is whole for whole base damages; Floor must not cut
    // it one too low (a gain at level 14 once came out 115 instead of 116).
    auto total = [](int lv) {
        // The same milestones in whole numbers. The highest level reached here is 325, so the loop
        // factor that starts at 600 is not needed.
        int64_t t = 1;
        for (auto [level, factor] : {std::pair{10, 2},
                                     {25, 2},
                                     {50, 2},
                                     {75, 3},
                                     {100, 4},
                                     {150, 16},
                                     {200, 20},
                                     {250, 25},
                                     {300, 30}})
            if (level <= lv) t *= factor;
        return t;
    };
    // Counts every mismatch but prints just the first three: && reaches ++wrong only when the gain
    // differs.
    int wrong = 0;
    for (int damage : {4, 29, 58, 113, 9999})
        for (int level = 0; level <= 300; ++level)
            for (int lv : {1, 5, 25}) {
                EquipData piece = Piece(1, 0, level);
                // Replaces the derived damage with values prone to rounding. With 58 at level 14,
                // one level more gives 15 x 58 x 2 - 14 x 58 x 2 = 116.
                piece.BaseDamage = BFN(damage);
                BFN multiple;
                BFN gain = GameFormula::GetEquipLvUpDamage(piece, lv, multiple);
                // The largest product, 325 x 9999 x 23040000, is about 7.5 x 10^13. That is below
                // 2^53, so the later conversion to double loses nothing.
                int64_t exact =
                    (level + lv) * damage * total(level + lv) - int64_t{level} * damage * total(level);
                if (gain != BFN(static_cast<double>(exact)) && ++wrong <= 3)
                    ADD_FAILURE() << damage << " at " << level << " + " << lv << ": " << gain << " not "
                                  << exact;
            }
    EXPECT_EQ(wrong, 0);
}

TEST_F(FormulaTest, PricesAtTenMillionLevelsAreFiniteAndGrow) {
    EquipData weapon = Piece(1, 0);
    const double r = static_cast<double>(1.085f);
    weapon.Level = 10000000;
    BFN step = GameFormula::GetEquipLvUpMoney(weapon, 1, 0);
    weapon.Level = 10000001;
    BFN next = GameFormula::GetEquipLvUpMoney(weapon, 1, 0);
    EXPECT_TRUE(std::isfinite(step.coefficient));
    EXPECT_NEAR(static_cast<double>(next / step), r, 1e-6);
    // 50 x r^(10^7): about 1.71 x 10^354299.
    EXPECT_EQ(step.exponent, 354297);
}

TEST_F(FormulaTest, QualityRoll) {
    const float sum = 0.8f + 0.15f + 0.05f;
    struct Case {
        int enhanceCount;
        float v;
        EquipQuality quality;
    };
    // The weights form bands laid end to end, and a roll on an upper bound belongs to the next
    // band: 0.8 is already Excellent. A roll at or past the sum of the weights falls back to
    // General. At 50 advancements the sum is 1.005, so 1.0 is still Rare; at 1000 it is 0.6 + 0.3
    // + 0.1, so 1.0 is General again.
    const Case cases[] = {
        {0, 0.0f, EquipQuality::General},
        {0, 0.79f, EquipQuality::General},
        {0, 0.8f, EquipQuality::Excellent},
        {0, 0.96f, EquipQuality::Rare},
        {0, sum, EquipQuality::General},
        {0, 1.5f, EquipQuality::General},
        // s = 0.01: General shrinks to 0.79, Excellent grows to 0.16, Rare to 0.055.
        {50, 0.795f, EquipQuality::Excellent},
        {50, 1.0f, EquipQuality::Rare},
        // s = 0.2 caps Excellent at 0.3 and Rare at 0.1.
        {1000, 0.59f, EquipQuality::General},
        {1000, 0.61f, EquipQuality::Excellent},
        {1000, 0.95f, EquipQuality::Rare},
        {1000, 1.0f, EquipQuality::General},
    };
    for (const auto& c : cases) {
        FixRandom(c.v);
        EXPECT_EQ(GameFormula::GetRandomQuality(c.enhanceCount), c.quality) << c.enhanceCount << " " << c.v;
    }
    // The text shows the float result 0.16000001, so a change in the precision of the sums can
    // show up here even when the rolls above still pass.
    LogCapture log;
    GameFormula::GetQualityProbability(50);
    // The bands at 50 advancements, each with its weight.
    EXPECT_EQ(log.Text(), "General-0.79\nExcellent-0.16000001\nRare-0.055\n");
}

TEST_F(FormulaTest, AffixValues) {
    // Loads the tables a second time, since those from SetUp hold no affix rows. The first affix
    // grows with advancements, the second is fixed.
    Use(formulatest::PlainGlobal(), DefaultQualities(),
        {{PlayerAffix::DamageMultiplier, 0.5f, false}, {PlayerAffix::CriticalChance, 0.02f, true}});
    struct Case {
        PlayerAffix affix;
        int enhanceCount;
        float value;
    };
    // The growing affix is scaled by the count and by a further factor, 1 at 4 and 3 at 12, giving
    // 2 and 18. The fixed one stays at 0.02.
    const Case cases[] = {{PlayerAffix::DamageMultiplier, 0, 0.0f},
                          {PlayerAffix::DamageMultiplier, 4, 0.5f * 4 * 1},
                          {PlayerAffix::DamageMultiplier, 12, 0.5f * 12 * 3},
                          {PlayerAffix::CriticalChance, 12, 0.02f}};
    for (const auto& c : cases) {
        auto model = GameFormula::GetEquipAffixValue(c.affix, c.enhanceCount);
        EXPECT_EQ(model.Affix, c.affix);
        EXPECT_EQ(model.Value, c.value) << c.enhanceCount;
    }
    // An affix without a row in the table is an error, not a value of 0.
    EXPECT_THROW(GameFormula::GetEquipAffixValue(PlayerAffix::BossTime, 1), std::out_of_range);
}

}  // namespace
