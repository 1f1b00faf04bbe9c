/*
 * Compares the formulas for enemy health, money, souls and experience with values worked out by
 * hand or with plain doubles. Use swaps the global settings, ReachedArea sets the player's
 * progress and FixRandom pins the random source, each before the formula is called. The last test
 * covers the random source itself.
 */
#include <cmath>

#include "FormulaFixture.h"

namespace {

using formulatest::ExpectNear;
using formulatest::FormulaTest;

TEST_F(FormulaTest, EnemyHpOfPlainAreas) {
    struct Case {
        int area;
        double hp;
    };
    // Growth is 1.61 per area up to 140, then 1.15 up to 500. Health is the growth plus the area's
    // number less one, at most 139, times 10: area 2 gives (1.61 + 1) × 10 = 26.1, rounded up to
    // 27. The expected values from 501 on are not rounded.
    const double early = std::pow(1.61, 139);
    const double late = early * std::pow(1.15, 360);
    const Case cases[] = {
        {1, 10},
        {2, 27},
        {3, 46},
        {140, std::ceil((early + 139) * 10)},
        {141, std::ceil((early * 1.15 + 139) * 10)},
        {500, std::ceil((late + 139) * 10)},
        {501, (late * 1.151 + 139) * 10},
        {1000, (late * std::pow(1.151, 500) + 139) * 10},
        {1001, (late * std::pow(1.151, 500) * 1.152 + 139) * 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        ExpectNear(GameFormula::GetEnemyHP(c.area, BFN::ZERO), c.hp);
    }
    EXPECT_EQ(static_cast<int>(GameFormula::GetEnemyHP(2, BFN::ZERO)), 27);
}

TEST_F(FormulaTest, EnemyHpGrowsSmoothlyAcrossItsPieces) {
    // Each step's growth factor at the joins of the piecewise curve.
    struct Case {
        int area;
        double factor;
    };
    // The factor rises by 0.001 every 500 areas: for area 200000, 199999 / 500 gives 399 whole
    // blocks, so 1.15 + 0.399 = 1.549.
    const Case cases[] = {{141, 1.15},   {501, 1.151},    {1000, 1.151},   {1001, 1.152},
                          {1501, 1.153}, {199999, 1.549}, {200000, 1.549}, {200002, 1.545}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // The added 139 is lost beside a growth of about 10^28, so the ratio shows the bare
        // factor.
        BFN ratio =
            GameFormula::GetEnemyHP(c.area, BFN::ZERO) / GameFormula::GetEnemyHP(c.area - 1, BFN::ZERO);
        EXPECT_NEAR(static_cast<double>(ratio), c.factor, 1e-6);
    }
}

TEST_F(FormulaTest, EnemyHpDropsAfterTheLastBlock) {
    BFN last = GameFormula::GetEnemyHP(200000, BFN::ZERO);
    BFN first = GameFormula::GetEnemyHP(200001, BFN::ZERO);
    // These values are far beyond a double, so exponent and coefficient are checked apart. The
    // exponent falls by 327 from one area to the next.
    EXPECT_EQ(last.exponent, 25734);
    EXPECT_NEAR(last.coefficient, 56.2, 0.1);
    EXPECT_EQ(first.exponent, 25407);
    EXPECT_NEAR(first.coefficient, 124, 1e-9);
    EXPECT_TRUE(std::isfinite(GameFormula::GetEnemyHP(1000000, BFN::ZERO).coefficient));
}

TEST_F(FormulaTest, EliteAndBossAreasTakeTheirMultipleAndReduction) {
    Cfg::Global g = formulatest::PlainGlobal();
    g.EliteAreaInterval = 5;
    g.BossAreaInterval = 10;
    Use(g);
    const double hp5 = std::ceil((std::pow(1.61, 4) + 4) * 30);
    // Area 10 is a multiple of both intervals but takes the boss multiple of 6 alone, not 3 × 6.
    const double hp10 = std::ceil((std::pow(1.61, 9) + 9) * 60);
    ExpectNear(GameFormula::GetEnemyHP(5, BFN::ZERO), hp5);
    ExpectNear(GameFormula::GetEnemyHP(10, BFN::ZERO), hp10);
    ExpectNear(GameFormula::GetEnemyHP(10, BFN(0.25)), hp10 * 0.75);
    // A reduction of 1 would leave nothing and one of 3 a negative value; health stops at 1.
    EXPECT_EQ(GameFormula::GetEnemyHP(10, BFN(1)), BFN::ONE);
    EXPECT_EQ(GameFormula::GetEnemyHP(5, BFN(3)), BFN::ONE);
    // The reduction leaves plain areas alone.
    EXPECT_EQ(GameFormula::GetEnemyHP(3, BFN(1)), BFN(46));
    // Tap health for area 10 equals that of plain area 9, without the boss multiple.
    ExpectNear(GameFormula::GetTapHP(10, 0), std::ceil((std::pow(1.61, 8) + 8) * 10));
}

TEST_F(FormulaTest, DropMoney) {
    struct Case {
        int area;
        double multiplier, chance;
        float random;
        double money;
    };
    // The base is health / 20, so 27 / 20 = 1.35 for area 2. A lucky draw multiplies by 10 before
    // rounding up: 13.5 becomes 14, not 2 × 10.
    const Case cases[] = {
        {1, 0, 0, 0.5f, 1},     // ceiling(10 / 20)
        {2, 0, 0, 0.5f, 2},     // ceiling(1.35)
        {2, 1, 0, 0.5f, 3},     // ceiling(2.7)
        {2, 0, 0, 0.0f, 14},    // a random 0 is within a chance of 0
        {2, 0, 0.5, 0.5f, 14},  // r <= chance
        {2, 0, 0.49, 0.5f, 2},
    };
    for (const auto& c : cases) {
        FixRandom(c.random);
        EXPECT_EQ(GameFormula::GetDropMoney(c.area, BFN(c.multiplier), BFN(c.chance)), BFN(c.money))
            << c.area << " " << c.multiplier << " " << c.chance << " " << c.random;
    }
    FixRandom(0.5f);
    // Matches area 2's drop; area 3's own 46 / 20 would round up to 3.
    EXPECT_EQ(GameFormula::GetTapMoney(3, 0), BFN(2));
}

TEST_F(FormulaTest, DropSoul) {
    Cfg::Global plain = formulatest::PlainGlobal();
    Cfg::Global bossAt200 = plain;
    bossAt200.BossAreaInterval = 50;
    struct Case {
        const Cfg::Global* global;
        int lv;
        bool repeat;
        double souls;
    };
    // For 200, (200 - 80) / 20 = 6 and 6^1.3 = 10.27, so 10 souls. A boss area multiplies by 1.678
    // to 17.23, and a repeat halves the result. From 80 on at least one soul drops, even where the
    // power gives 0.
    const Case cases[] = {
        {&plain, 79, false, 0},       {&plain, 80, false, 1}, {&plain, 200, false, 10},
        {&bossAt200, 200, false, 17}, {&plain, 200, true, 5}, {&bossAt200, 200, true, 8},
        {&plain, 81, true, 1},
    };
    for (const auto& c : cases) {
        Use(*c.global);
        EXPECT_EQ(GameFormula::GetDropSoul(c.lv, c.repeat), BFN(c.souls)) << c.lv << " " << c.repeat;
    }
    // A boss area at the minimum itself gets no boss bonus.
    Cfg::Global bossAt80 = plain;
    bossAt80.BossAreaInterval = 80;
    // 160 is a boss area in both checks. The minimum decides on the bonus but does not move the
    // base, which stays 4 = (160 - 80) / 20.
    bossAt80.MinDropSoulArea = 100;
    Use(bossAt80);
    EXPECT_EQ(GameFormula::GetDropSoul(160, false), BFN(std::floor(std::pow(4.0, 1.3) * 1.678)));
    bossAt80.MinDropSoulArea = 160;
    Use(bossAt80);
    EXPECT_EQ(GameFormula::GetDropSoul(160, false), BFN(std::floor(std::pow(4.0, 1.3))));
}

TEST_F(FormulaTest, EnemyExpOnlyForNewAreas) {
    ReachedArea(0);
    // 0.9 would round down to 0, so 1 is the least. An area already reached gives that same 1.
    EXPECT_EQ(GameFormula::GetEnemyExp(1), BFN(1));
    EXPECT_EQ(GameFormula::GetEnemyExp(100), BFN(113));
    ReachedArea(100);
    EXPECT_EQ(GameFormula::GetEnemyExp(100), BFN(1));
    EXPECT_EQ(GameFormula::GetEnemyExp(101), BFN(std::floor(std::pow(101, 1.05) * 0.9)));

    Cfg::Global g = formulatest::PlainGlobal();
    g.BossAreaInterval = 100;
    Use(g);
    ReachedArea(0);
    // The boss multiple of 6 applies before rounding down: 113.30 × 6 gives 679, not 113 × 6 =
    // 678.
    EXPECT_EQ(GameFormula::GetEnemyExp(100), BFN(std::floor(std::pow(100, 1.05) * 0.9 * 6)));
}

TEST_F(FormulaTest, RandomSourceCanBeFixedAndRestored) {
    auto& random = GameFormula::Random();
    FixRandom(0.75f);
    EXPECT_EQ(random.Value(), 0.75f);
    EXPECT_FLOAT_EQ(random.Range(2, 4), 3.5f);
    EXPECT_EQ(random.Index(4), 3u);
    FixRandom(1.0f);
    // A draw of exactly 1 is allowed and would give index 4, one past the end, so it is held at 3.
    // A count of 0 also returns 0, which is no valid index into an empty list.
    EXPECT_EQ(random.Index(4), 3u);
    EXPECT_EQ(random.Index(0), 0u);
    // An empty function brings back the real source; three equal draws in a row would mean it is
    // still fixed.
    random.Set({});
    float a = random.Value(), b = random.Value(), c = random.Value();
    EXPECT_FALSE(a == b && b == c);
    for (int i = 0; i < 1000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
