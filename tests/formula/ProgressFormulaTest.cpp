/*
 * Checks the formulas for artifacts, heroes, player levels, skill points and runes on the tables
 * the fixture loads. Artifacts and heroes are built by hand and passed straight to GameFormula, so
 * their prices depend on the fields set here. Small levels are compared with exact numbers, while
 * huge ones are checked for staying finite, not negative and growing at the right rate.
 */
#include <cmath>

#include "FormulaFixture.h"

namespace {

using Cfg::Players::Artifact;
using Cfg::Players::Hero;
using formulatest::ExpectNear;
using formulatest::FormulaTest;

// The two price fields select the cost curve: both 0 gives the quadratic one, a base with an
// exponent a flat price of base^exponent per level, and a base above 1 with exponent 0 a geometric
// one.
Artifact MakeArtifact(float priceBase, float priceExponent, float baseValue = 0.1f, float ratio = 1.0f) {
    Artifact a;
    a.PriceBase = priceBase;
    a.PriceExponent = priceExponent;
    a.BaseValue = baseValue;
    a.ValueRatio = ratio;
    return a;
}

TEST_F(FormulaTest, ArtifactSoulCosts) {
    const Artifact quadratic = MakeArtifact(0, 0);
    const Artifact flat = MakeArtifact(2, 2);
    const Artifact geometric = MakeArtifact(1.2f, 0);
    struct Case {
        const Artifact* artifact;
        int64_t lv;
        double total;
    };
    const double b = static_cast<double>(1.2f);
    // The quadratic total is n(n + 1)/2 - 1, so level 1 is free: 0, 2, 5. The flat price is 2^2 =
    // 4 for each level, the first included. The geometric total sums b^2 to b^n and rounds down
    // once: 1.44 gives 1, and 1.44 + 1.728 gives 3.
    const Case cases[] = {
        {&quadratic, 1, 0},
        {&quadratic, 2, 2},
        {&quadratic, 3, 5},
        {&flat, 1, 4},
        {&flat, 3, 12},
        {&geometric, 1, 0},
        {&geometric, 2, std::floor(b * b)},
        {&geometric, 3, std::floor(b * b + b * b * b)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameFormula::GetArtifactLvUpTotalCost(*c.artifact, c.lv), BFN(c.total)) << c.lv;
    // The price of a step is the difference of two totals: from level 1 to 2 it is 2 - 0, and to 3
    // it is 5 - 0.
    EXPECT_EQ(GameFormula::GetArtifactLvUpSoul(1, quadratic, 1), BFN(2));
    EXPECT_EQ(GameFormula::GetArtifactLvUpSoul(1, quadratic, 2), BFN(5));

    // A geometric price far past the double range is still a number that grows by b per level.
    BFN high = GameFormula::GetArtifactLvUpSoul(5000, geometric, 1);
    BFN next = GameFormula::GetArtifactLvUpSoul(5001, geometric, 1);
    EXPECT_TRUE(std::isfinite(high.coefficient));
    // 1.2^5001 is about 10^396, while a double ends near 10^308.
    EXPECT_GT(high.exponent, 390);
    EXPECT_NEAR(static_cast<double>(next / high), b, 1e-6);
}

TEST_F(FormulaTest, ArtifactCostsStayWholeAndGrowAtAnyLevel) {
    const Artifact quadratic = MakeArtifact(0, 0);
    // n(n + 1)/2 - 1 is a whole number: the big number must not floor it one too low (level 21
    // once cost 229).
    for (int64_t n = 1; n <= 3000; ++n) {
        BFN total = GameFormula::GetArtifactLvUpTotalCost(quadratic, n);
        // Compares both as a double and, below, as an int, because a value just under the whole
        // number would be cut by the int cast. The largest total, 4501499, fits an int. ASSERT
        // stops at the first bad level instead of reporting thousands.
        ASSERT_EQ(static_cast<double>(total.compressed()),
                  static_cast<double>(BFN(static_cast<double>(n * (n + 1) / 2 - 1)).compressed()))
            << n;
        ASSERT_EQ(static_cast<int>(total), n * (n + 1) / 2 - 1) << n;
    }
    EXPECT_EQ(static_cast<int>(GameFormula::GetArtifactLvUpTotalCost(quadratic, 21)), 230);

    // n(n + 1) leaves 64 bits at 3037000500; the per-level price must stay positive across it, at
    // 2^31 and up to the largest level a save can hold.
    const int64_t levels[] = {2147483646,  2147483647,          2147483648,   3037000498,
                              3037000499,  3037000500,          3037000501,   4000000000,
                              10000000000, 9000000000000000000, INT64_MAX - 1};
    // The list ends one below INT64_MAX, so that there is still a level to buy.
    for (int64_t lv : levels) {
        SCOPED_TRACE(lv);
        BFN step = GameFormula::GetArtifactLvUpSoul(lv, quadratic, 1);
        EXPECT_GT(step, BFN::ZERO);
        // The step from lv to lv + 1 costs lv + 1, to the double's precision.
        double expected = static_cast<double>(lv) + 1;
        // Above 10^12 the tolerance becomes 1, since a single step is tiny beside totals near lv^2
        // / 2. There the check covers the rough size only.
        EXPECT_NEAR(static_cast<double>(step) / expected, 1, 1e-6 * (lv > 1e12 ? 1e6 : 1));
        BFN total = GameFormula::GetArtifactLvUpTotalCost(quadratic, lv);
        // Half of lv x (lv + 1); the missing - 1 does not count at these sizes.
        EXPECT_NEAR(static_cast<double>(total) / (0.5 * expected * static_cast<double>(lv)), 1, 1e-9);
    }
    // Past the largest level the target stops there: no wrap to a negative level.
    EXPECT_GE(GameFormula::GetArtifactLvUpSoul(INT64_MAX, quadratic, 5), BFN::ZERO);

    // A flat price whose float product overflows carries on in big numbers.
    const Artifact flat = MakeArtifact(100000, 4);
    // 100000^4 = 10^20 still fits a float, but times 9 x 10^18 it passes the float limit of about
    // 3.4 x 10^38.
    BFN far = GameFormula::GetArtifactLvUpTotalCost(flat, 9000000000000000000);
    EXPECT_TRUE(std::isfinite(far.coefficient));
    ExpectNear(far, static_cast<double>(1e20f) * 9e18, 1e-6);
    // One level more or less in 9 x 10^18 is below a double's precision, so a price of 0 is
    // accepted but a negative one is not.
    EXPECT_GE(GameFormula::GetArtifactLvUpSoul(9000000000000000000, flat, 1), BFN::ZERO);

    // A geometric price at a level of 10^18: a finite number, fast.
    const Artifact geometric = MakeArtifact(1.2f, 0);
    BFN top = GameFormula::GetArtifactLvUpSoul(1000000000000000000, geometric, 1);
    EXPECT_TRUE(std::isfinite(top.coefficient));
    EXPECT_GT(top, BFN::ZERO);
}

TEST_F(FormulaTest, ArtifactValues) {
    const Artifact linear = MakeArtifact(0, 0, 0.1f, 1.0f);
    const Artifact fading = MakeArtifact(0, 0, 2.0f, 0.9f);
    EXPECT_EQ(GameFormula::GetArtifactLvUpTotalValue(linear, 3), 3.0f * 0.1f);
    EXPECT_EQ(GameFormula::GetArtifactLvUpValue(0, linear, 1), 0.1f);
    // With a ratio below 1 each level adds 0.9 of the one before: 2, then 1.8, together 3.8. The
    // sum approaches 2 / (1 - 0.9) = 20, which level 100000 has reached.
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpTotalValue(fading, 1), 2.0f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpTotalValue(fading, 2), 3.8f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpValue(1, fading, 1), 1.8f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpTotalValue(fading, 100000), 20.0f);
    const Artifact growing = MakeArtifact(0, 0, 1.0f, 1.5f);
    // 1.5^1000 is about 10^176, far past a float, yet the result must not become infinite.
    EXPECT_TRUE(std::isfinite(GameFormula::GetArtifactLvUpTotalValue(growing, 1000)));
}

TEST_F(FormulaTest, HeroPricesAndAffixes) {
    Hero owned;
    owned.Access = Cfg::Common::Access::DefaultOwn;
    owned.Price = 100;
    Hero bought = owned;
    bought.Access = Cfg::Common::Access::Diamond;
    struct Case {
        const Hero* hero;
        int lv, price;
        float affix;
    };
    // A hero owned from the start begins at level 1, a bought one at level 0. Each level above
    // that start adds a tenth of the price and one affix step: the bought hero at level 10 costs
    // 100 + 10 x 10 = 200 and has 10 x 0.5 = 5.
    const Case cases[] = {{&owned, 1, 100, 0.0f},
                          {&owned, 2, 110, 0.5f},
                          {&bought, 0, 100, 0.0f},
                          {&bought, 1, 110, 0.5f},
                          {&bought, 10, 200, 5.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameFormula::GetHeroLvUpPrice(c.lv, *c.hero), c.price) << c.lv;
        EXPECT_EQ(GameFormula::GetHeroAffixValue(c.lv, 0.5f, *c.hero), c.affix) << c.lv;
    }
    Hero odd = bought;
    odd.Price = 55;  // a tenth of 55 truncates to 5
    // The tenth is cut before it is multiplied: 55 + 2 x 5 = 65, where cutting last would give 66.
    EXPECT_EQ(GameFormula::GetHeroLvUpPrice(2, odd), 65);
    // The price would be about 2 x 10^10, so it stops at the largest int instead of wrapping.
    EXPECT_EQ(GameFormula::GetHeroLvUpPrice(2000000000, bought), INT32_MAX);
}

TEST_F(FormulaTest, PlayerLevel) {
    struct Case {
        int lv;
        double exp, damageMultiple;
    };
    // The experience values match 6.25 lv^2 + 2.5 lv rounded up: level 3 gives 63.75, so 64. The
    // damage multiple takes the sum of ceiling(i / 10) up to the level, raises it to 1.05, rounds
    // down and divides by 100: level 11 sums to 12, 12^1.05 = 13.58, so 0.13.
    const Case cases[] = {{1, 9, 0.01},    {2, 30, std::floor(std::pow(2, 1.05)) / 100},
                          {3, 64, 0.03},   {10, 650, 0.11},
                          {11, 784, 0.13}, {20, 2550, 0.35}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameFormula::GetLvUpExp(BFN(c.lv)), BFN(c.exp)) << c.lv;
        EXPECT_EQ(GameFormula::GetLvDamageMultiple(c.lv), BFN(c.damageMultiple)) << c.lv;
    }
    // At level 10^200 the linear term vanishes beside the square, which leaves 6.25 x 10^400.
    EXPECT_EQ(GameFormula::GetLvUpExp(BFN(1, 200)), BFN(6.25, 400));
    // Levels past the 32-bit sum of ceiling(i / 10) stay exact in 64 bits.
    ExpectNear(GameFormula::GetLvDamageMultiple(300000), std::floor(std::pow(4500150000.0, 1.05)) / 100);
}

TEST_F(FormulaTest, SkillPointsAndRunes) {
    Data::Model::SkillData skill;
    skill.Level = 7;
    EXPECT_EQ(GameFormula::getLvUpSkillPoint(skill), 7);
    // The product is formed in float and widened afterwards; multiplying in double would give a
    // slightly different number and fail the exact comparison.
    EXPECT_EQ(GameFormula::GetPartRunesDamageMultiple(3), BFN(static_cast<double>(0.1f * 3.0f)));
    EXPECT_EQ(GameFormula::GetPartRunesDamageMultiple(0), BFN::ZERO);
}

}  // namespace
