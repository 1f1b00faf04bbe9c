#include <cmath>

#include "FormulaFixture.h"

namespace {

using Cfg::Players::Artifact;
using Cfg::Players::Hero;
using formulatest::ExpectNear;
using formulatest::FormulaTest;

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
    EXPECT_EQ(GameFormula::GetArtifactLvUpSoul(1, quadratic, 1), BFN(2));
    EXPECT_EQ(GameFormula::GetArtifactLvUpSoul(1, quadratic, 2), BFN(5));

    // A geometric price far past the double range is still a number that grows by b per level.
    BFN high = GameFormula::GetArtifactLvUpSoul(5000, geometric, 1);
    BFN next = GameFormula::GetArtifactLvUpSoul(5001, geometric, 1);
    EXPECT_TRUE(std::isfinite(high.coefficient));
    EXPECT_GT(high.exponent, 390);
    EXPECT_NEAR(static_cast<double>(next / high), b, 1e-6);
}

TEST_F(FormulaTest, ArtifactValues) {
    const Artifact linear = MakeArtifact(0, 0, 0.1f, 1.0f);
    const Artifact fading = MakeArtifact(0, 0, 2.0f, 0.9f);
    EXPECT_EQ(GameFormula::GetArtifactLvUpTotalValue(linear, 3), 3.0f * 0.1f);
    EXPECT_EQ(GameFormula::GetArtifactLvUpValue(0, linear, 1), 0.1f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpTotalValue(fading, 1), 2.0f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpTotalValue(fading, 2), 3.8f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpValue(1, fading, 1), 1.8f);
    EXPECT_FLOAT_EQ(GameFormula::GetArtifactLvUpTotalValue(fading, 100000), 20.0f);
    const Artifact growing = MakeArtifact(0, 0, 1.0f, 1.5f);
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
    EXPECT_EQ(GameFormula::GetHeroLvUpPrice(2, odd), 65);
    EXPECT_EQ(GameFormula::GetHeroLvUpPrice(2000000000, bought), INT32_MAX);
}

TEST_F(FormulaTest, PlayerLevel) {
    struct Case {
        int lv;
        double exp, damageMultiple;
    };
    const Case cases[] = {{1, 9, 0.01},    {2, 30, std::floor(std::pow(2, 1.05)) / 100},
                          {3, 64, 0.03},   {10, 650, 0.11},
                          {11, 784, 0.13}, {20, 2550, 0.35}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameFormula::GetLvUpExp(BFN(c.lv)), BFN(c.exp)) << c.lv;
        EXPECT_EQ(GameFormula::GetLvDamageMultiple(c.lv), BFN(c.damageMultiple)) << c.lv;
    }
    EXPECT_EQ(GameFormula::GetLvUpExp(BFN(1, 200)), BFN(6.25, 400));
    // Levels past the 32-bit sum of ceiling(i / 10) stay exact in 64 bits.
    ExpectNear(GameFormula::GetLvDamageMultiple(300000), std::floor(std::pow(4500150000.0, 1.05)) / 100);
}

TEST_F(FormulaTest, SkillPointsAndRunes) {
    Data::Model::SkillData skill;
    skill.Level = 7;
    EXPECT_EQ(GameFormula::getLvUpSkillPoint(skill), 7);
    EXPECT_EQ(GameFormula::GetPartRunesDamageMultiple(3), BFN(static_cast<double>(0.1f * 3.0f)));
    EXPECT_EQ(GameFormula::GetPartRunesDamageMultiple(0), BFN::ZERO);
}

}  // namespace
