// The tables that ship: cfgtool's output must read back as the JSON sources say, and the values
// must keep the promises the game's rules rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Cfg/ConfigTable.h"

using namespace Cfg;
using Json = nlohmann::ordered_json;

namespace {

// Reads one JSON source from the source tree, with comments allowed. A file that cannot be opened
// leaves the text empty, and parsing that throws. The ordered Json type keeps members in file
// order, which the comparison of the hero affixes depends on.
Json Source(const std::string& table) {
    std::ifstream in(std::string(TOLVANE_SOURCE_DIR) + "/assets/tables/" + table + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, true, true);
}

// Gives a std::string, which can be compared with a Json value. A value that names no member turns
// into an empty string and so does not match a real name in the source.
template <class E>
std::string Name(E value) {
    return std::string(EnumName(value));
}

// A source may write a big number plainly or as an object with "c" and "e": c 1.5 and e 3 stand
// for 1500. Both forms become one double, so the checks need not know which was used.
double BigValue(const Json& v) {
    if (v.is_number()) return v.get<double>();
    return v["c"].get<double>() * std::pow(10.0, v["e"].get<double>());
}

double BigValue(const BFN& v) {
    return v.coefficient * std::pow(10.0, static_cast<double>(v.exponent));
}

class ShippedTables : public ::testing::Test {
protected:
    // Drops whatever other tests in the same process have loaded, so the first access below loads
    // the built resources. Once per suite is enough, because these tests only read the tables and
    // can share one load.
    static void SetUpTestSuite() { ConfigTable::Reset(); }
    static void TearDownTestSuite() { ConfigTable::Reset(); }
};

}  // namespace

// Loaded the way the game does it: from the built "Cfg/" resources on first access.
TEST_F(ShippedTables, EveryTableReadsBackAsItsSource) {
    const Json global = Source("tbglobal");
    const Cfg::Global& g = ConfigTable::Global().Data();
// Makes one comparison per entry of the field list. The member is looked up by the field's own
// name, and at() throws if the source lacks it. Going through double is exact for a 32-bit int,
// and the cast then rounds a float field to float precision.
#define TOLVANE_CHECK_GLOBAL(type, name) \
    EXPECT_EQ(g.name, static_cast<type>(global.at(#name).get<double>())) << #name;
    TOLVANE_GLOBAL_FIELDS(TOLVANE_CHECK_GLOBAL)
#undef TOLVANE_CHECK_GLOBAL
    EXPECT_EQ(global.size(), 41u);

    const Json goods = Source("shop_tbgoods");
    // Has to be an ASSERT, since the loop uses the source index on the loaded rows. The same holds
    // for the tables below.
    ASSERT_EQ(ConfigTable::GoodsTable().size(), goods.size());
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const auto& s = goods[i];
        // Values() keeps file order, so row i of the table belongs to entry i of the source.
        const auto& r = ConfigTable::GoodsTable().Values()[i];
        EXPECT_EQ(r.Id, s["Id"]);
        EXPECT_EQ(r.Name, s["Name"]);
        EXPECT_EQ(r.Desc, s["Desc"]);
        // Sources spell enum values as names while the table holds numbers, so the comparison is
        // made on names.
        EXPECT_EQ(Name(r.BuyMethod), s["BuyMethod"]);
        EXPECT_EQ(r.Price, s["Price"]);
        EXPECT_EQ(Name(r.GoodsType), s["GoodsType"]);
        EXPECT_EQ(Name(r.GoodsContent), s["GoodsContent"]);
        EXPECT_EQ(r.GoodsValue, s["GoodsValue"]);
        EXPECT_EQ(r.DailyLimit, s["DailyLimit"]);
        EXPECT_EQ(r.PerpetualLimit, s["PerpetualLimit"]);
    }

    const Json quests = Source("quests_tbquest");
    ASSERT_EQ(ConfigTable::QuestTable().size(), quests.size());
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const auto& s = quests[i];
        const auto& r = ConfigTable::QuestTable().Values()[i];
        EXPECT_EQ(r.Id, s["Id"]);
        EXPECT_EQ(r.Desc, s["Desc"]);
        EXPECT_EQ(Name(r.QuestType), s["QuestType"]);
        EXPECT_EQ(r.PreQuestId, s["PreQuestId"]);
        EXPECT_EQ(r.HasPost, s["HasPost"]);
        EXPECT_EQ(Name(r.TargetType), s["TargetType"]);
        // The two sides may reach the same number by different roundings, one from a coefficient
        // and exponent and one from plain JSON, so a few units in the last place are allowed.
        EXPECT_DOUBLE_EQ(BigValue(r.TargetProgress), BigValue(s["TargetProgress"]));
        EXPECT_EQ(Name(r.RewardType), s["RewardType"]);
        EXPECT_DOUBLE_EQ(BigValue(r.RewardValue), BigValue(s["RewardValue"]));
    }

    const Json values = Source("equips_tbequipaffixvalue");
    ASSERT_EQ(ConfigTable::EquipAffixValue().size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& s = values[i];
        const auto& r = ConfigTable::EquipAffixValue().Values()[i];
        EXPECT_EQ(Name(r.Affix), s["Affix"]);
        // The JSON value is narrowed to float before the exact comparison. As a double, 0.1 would
        // differ from the 0.1f stored in the table.
        EXPECT_EQ(r.Value, s["Value"].get<float>());
        EXPECT_EQ(r.FixedGrow, s["FixedGrow"]);
        EXPECT_EQ(r.IsCommon, s["IsCommon"]);
    }

    // The raw part lists are not kept by the facade; read the table itself.
    const Tables tables(&ConfigTable::LoadByteBuf);
    const Json parts = Source("equips_tbequipaffix");
    ASSERT_EQ(tables.TbEquipAffix().DataList().size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& r = tables.TbEquipAffix().DataList()[i];
        EXPECT_EQ(Name(r.EquipPart), parts[i]["EquipPart"]);
        ASSERT_EQ(r.Affixes.size(), parts[i]["Affixes"].size());
        for (std::size_t k = 0; k < r.Affixes.size(); ++k)
            EXPECT_EQ(Name(r.Affixes[k]), parts[i]["Affixes"][k]);
    }

    const Json qualities = Source("equips_tbequipquality");
    ASSERT_EQ(ConfigTable::EquipQualityConfig().size(), qualities.size());
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        const auto& s = qualities[i];
        const auto& r = ConfigTable::EquipQualityConfig().Values()[i];
        EXPECT_EQ(Name(r.Quality), s["Quality"]);
        EXPECT_EQ(r.Probability, s["Probability"].get<float>());
        EXPECT_EQ(r.MaxProbability, s["MaxProbability"].get<float>());
        EXPECT_EQ(r.AddProbabilityPercent, s["AddProbabilityPercent"].get<float>());
        EXPECT_EQ(r.BaseAttributeMultiplier, s["BaseAttributeMultiplier"].get<float>());
    }

    const Json heroes = Source("players_tbheroes");
    ASSERT_EQ(ConfigTable::Heroes().size(), heroes.size());
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const auto& s = heroes[i];
        const auto& r = ConfigTable::Heroes()[i];
        EXPECT_EQ(Name(r.Key), s["Key"]);
        EXPECT_EQ(r.Name, s["Name"]);
        EXPECT_EQ(Name(r.Access), s["Access"]);
        EXPECT_EQ(r.Price, s["Price"]);
        ASSERT_EQ(r.Affix.size(), s["Affix"].size());
        // Counts along with items(), which has no index of its own. Keys and values are both
        // checked by position, so a change in the order of the affixes fails too.
        std::size_t k = 0;
        for (const auto& [name, value] : s["Affix"].items()) {
            EXPECT_EQ(Name(r.Affix.Keys()[k]), name);
            EXPECT_EQ(r.Affix.Values()[k], value.get<float>());
            ++k;
        }
        // A lookup by key must lead to the very record in the list, not to a copy of it.
        EXPECT_EQ(&ConfigTable::HeroDic().Get(r.Key), &r);
    }

    const Json artifacts = Source("players_tbartifacts");
    ASSERT_EQ(ConfigTable::ArtifactDict().size(), artifacts.size());
    for (std::size_t i = 0; i < artifacts.size(); ++i) {
        const auto& s = artifacts[i];
        const auto& r = ConfigTable::ArtifactDict().Values()[i];
        EXPECT_EQ(r.Id, s["Id"]);
        EXPECT_EQ(r.Name, s["Name"]);
        EXPECT_EQ(Name(r.Affix), s["Affix"]);
        EXPECT_EQ(r.BaseValue, s["BaseValue"].get<float>());
        EXPECT_EQ(r.ValueRatio, s["ValueRatio"].get<float>());
        EXPECT_EQ(r.PriceBase, s["PriceBase"].get<float>());
        EXPECT_EQ(r.PriceExponent, s["PriceExponent"].get<float>());
        EXPECT_EQ(r.MaxLv, s["MaxLv"]);
    }

    const Json summons = Source("players_tbartifactsummon");
    ASSERT_EQ(ConfigTable::ArtifactSummon().size(), summons.size());
    for (std::size_t i = 0; i < summons.size(); ++i) {
        const auto& r = ConfigTable::ArtifactSummon().Values()[i];
        EXPECT_EQ(r.Count, summons[i]["Count"]);
        EXPECT_EQ(r.Cost, summons[i]["Cost"]);
    }
}

TEST_F(ShippedTables, GlobalConstantsStayInRange) {
    // The reader accepts wider values than these, so the checks below hold the shipped numbers to
    // what the rules can work with.
    const TbGlobal& g = ConfigTable::Global();
    // Divisors and intervals of the rules.
    for (int v : {g.AddTalentPointInterval(), g.AddSkillPointInterval(), g.AddEnemyInterval(),
                  g.EliteAreaInterval(), g.BossAreaInterval(), g.SwitchEnvironmentAreaNumber(),
                  g.DropRunesIntervalArea(), g.EquipLoopLvInterval(), g.CraftingRuneFragmentsCount()})
        EXPECT_GT(v, 0);
    // Souls are a power of (area - 80) / 20.
    EXPECT_GE(g.MinDropSoulArea(), 80);
    // The advancement panel and its badges exist for three candidates.
    EXPECT_GE(g.PendingEnhanceCount(), 1);
    // Loading accepts a count of up to 100; the shipped value has to meet this tighter limit.
    EXPECT_LE(g.PendingEnhanceCount(), 3);
    // The level search walks multiples of 5, and the fixed multiplier steps end at level 300.
    EXPECT_GE(g.EquipLoopMultipleMinLv(), 300);
    // Keeps the range from the minimum to the maximum level from being empty or reversed; equal
    // bounds are allowed.
    EXPECT_GE(g.EquipMultipleMaxLv(), g.EquipLoopMultipleMinLv());
    // The start, the interval and the maximum must all be multiples of 5. A bound such as 302
    // would fall between two steps of the walk, 300 and 305, and would never be met.
    EXPECT_EQ(g.EquipLoopMultipleMinLv() % 5, 0);
    EXPECT_EQ(g.EquipLoopLvInterval() % 5, 0);
    EXPECT_EQ(g.EquipMultipleMaxLv() % 5, 0);
    EXPECT_GT(g.EquipLoopLvMultiple(), 1);
    // Runes are carried by elite and boss enemies only, so rune areas must be such areas.
    EXPECT_TRUE(g.DropRunesIntervalArea() % g.EliteAreaInterval() == 0 ||
                g.DropRunesIntervalArea() % g.BossAreaInterval() == 0);
    for (int v : {g.GeneralAreaEnemyCount(), g.EliteAreaEnemyCount(), g.BossAreaEnemyCount(),
                  g.EliteEnemyHpMultiple(), g.BossEnemyHpMultiple(), g.InitMaxEnergy()})
        EXPECT_GE(v, 1);
    // A new hero's damage is the sum of its pieces' damage.
    EXPECT_GE(g.InitEquipDamage(), 1);
    // A new game must start with some energy, but with no more than the maximum.
    EXPECT_GT(g.InitCurrentEnergy(), 0);
    EXPECT_LE(g.InitCurrentEnergy(), g.InitMaxEnergy());
    for (int v : {g.LevelUpAddMaxEnergy(), g.AutoAttackRecoverEnergy(), g.GeneralAreaRecoverEnergy(),
                  g.EliteAreaRecoverEnergy(), g.BossAreaRecoverEnergy(), g.InitEquipDamage(),
                  g.BossFirstDropDiamond(), g.TransferRunesCost(), g.MinDropRunesArea()})
        EXPECT_GE(v, 0);
    for (float v : {g.TapAttackSpeed(), g.BaseMoveSpeed(), g.TapMoveSpeed(), g.EliteTime(), g.BossTime(),
                    g.ClickableMoneyMultiplier(), g.SoulDamageMultiplier(), g.RunesMultiple()})
        EXPECT_GT(v, 0.0f);
    // The value is a fraction in spite of its name: a quarter is 0.25, and 25 would fail the next
    // check.
    EXPECT_GT(g.ClickableEnergyRecoverPercent(), 0.0f);
    EXPECT_LE(g.ClickableEnergyRecoverPercent(), 1.0f);
    EXPECT_GE(g.DailyRefreshHour(), 0);
    // An hour of the day, so 24 is already out of range.
    EXPECT_LE(g.DailyRefreshHour(), 23);
    EXPECT_GT(g.MaxOfflineTime(), 0.0);
}

TEST_F(ShippedTables, GoodsCoverEveryContentWithConsistentTypes) {
    std::set<Shop::GoodsContent> seen;
    for (const auto& goods : ConfigTable::GoodsTable().Values()) {
        // Adds the row's id to every failure message inside the loop, which otherwise would not
        // tell which row is wrong.
        SCOPED_TRACE(goods.Id);
        seen.insert(goods.GoodsContent);
        EXPECT_TRUE(IsEnumMember(goods.BuyMethod));
        // The numeric value of the content decides the type: 20 and above are buffs, anything
        // lower is an item. A new content value must be numbered on the right side of that limit.
        const bool buff = static_cast<int>(goods.GoodsContent) >= 20;
        EXPECT_TRUE(IsEnumMember(goods.GoodsContent));
        EXPECT_EQ(goods.GoodsType, buff ? Shop::GoodsType::Buff : Shop::GoodsType::Item);
        EXPECT_GT(goods.GoodsValue, 0);
        // Only goods bought with diamonds need a positive price; for the other methods the price
        // is not checked.
        if (goods.BuyMethod == Shop::BuyMethod::Diamond) {
            EXPECT_GT(goods.Price, 0);
        }
        EXPECT_FALSE(goods.Name.empty());
        EXPECT_FALSE(goods.Desc.empty());
    }
    // The set counts each content once and the loop has checked that each is a member, so equal
    // sizes mean that every content is sold by at least one row.
    EXPECT_EQ(seen.size(), EnumInfo<Shop::GoodsContent>::Members.size());
}

TEST_F(ShippedTables, QuestChainsAreWellFormedAndCoverEveryTarget) {
    const auto& quests = ConfigTable::QuestTable();
    std::set<Quests::QuestType> types;
    std::set<Quests::QuestTargetType> targets;
    for (const auto& q : quests.Values()) {
        SCOPED_TRACE(q.Id);
        types.insert(q.QuestType);
        targets.insert(q.TargetType);
        EXPECT_GT(q.Id, 0);
        EXPECT_FALSE(q.Desc.empty());
        EXPECT_TRUE(IsEnumMember(q.RewardType));
        EXPECT_GT(BigValue(q.TargetProgress), 0.0);
        // Table pairs show by their stored exponent, next to live counters in normal form: a
        // target of (1000, 0) would read "1.5k / 1000".
        for (const BFN& v : {q.TargetProgress, q.RewardValue}) {
            // compressed() must leave the stored pair as it is. Both parts are compared, because
            // two pairs can stand for the same number with different exponents.
            EXPECT_EQ(v.exponent, v.compressed().exponent) << v;
            EXPECT_EQ(v.coefficient, v.compressed().coefficient) << v;
        }
        const double reward = BigValue(q.RewardValue);
        EXPECT_GT(reward, 0.0);
        // Rewards other than money must be whole and fit a signed 32-bit int, whose largest value
        // is 2147483647. A reward of 1.5 or of 3 billion is therefore allowed for money only.
        if (q.RewardType != Quests::QuestRewardType::Money) {
            EXPECT_EQ(reward, std::floor(reward));
            EXPECT_LE(reward, 2147483647.0);
        }
        // Counts the quests that name this one as their predecessor. HasPost is stored separately
        // in the table, so it has to agree with that count, and more than one successor would
        // split the chain.
        int successors = 0;
        for (const auto& other : quests.Values())
            successors += other.PreQuestId == q.Id;
        EXPECT_EQ(q.HasPost, successors > 0);
        EXPECT_LE(successors, 1);
        // A PreQuestId below 1 marks the head of a chain, which has no predecessor to check.
        if (q.PreQuestId >= 1) {
            const auto* pre = quests.GetOrDefault(q.PreQuestId);
            // An ASSERT, because the pointer is used right below and is null when the id has no
            // row.
            ASSERT_NE(pre, nullptr);
            // A chain stays within one quest type and one target from its head to its end.
            EXPECT_EQ(pre->QuestType, q.QuestType);
            EXPECT_EQ(pre->TargetType, q.TargetType);
        }
    }
    // Walking back from any quest reaches a chain's head (no loops).
    for (const auto& q : quests.Values()) {
        int steps = 0;
        // The limit on steps ends the walk even if the chain is a loop. Among 3 quests an honest
        // walk takes at most 2 steps, while a loop runs on until steps is 4 and fails the check.
        // Get throws if an id on the way has no row.
        for (const auto* at = &q; at->PreQuestId >= 1 && steps <= static_cast<int>(quests.size()); ++steps)
            at = &quests.Get(at->PreQuestId);
        EXPECT_LE(steps, static_cast<int>(quests.size())) << q.Id;
    }
    // Each set holds distinct values, so its size is compared with the number of members to find a
    // type or target that no quest uses.
    EXPECT_EQ(types.size(), EnumInfo<Quests::QuestType>::Members.size());
    EXPECT_EQ(targets.size(), EnumInfo<Quests::QuestTargetType>::Members.size());
}

TEST_F(ShippedTables, EveryAffixHasAValueAndEveryPartCanRoll) {
    const auto& values = ConfigTable::EquipAffixValue();
    for (const auto& m : EnumInfo<Players::PlayerAffix>::Members)
        EXPECT_TRUE(values.Contains(m.value)) << m.name;

    // Collects the affixes of all parts. The facade builds its lists from the value rows, so the
    // set can hold nothing outside them, and equal sizes at the end mean that each affix can
    // appear on at least one part.
    std::set<Players::PlayerAffix> reachable;
    for (const auto& m : EnumInfo<Equips::EquipPart>::Members) {
        const auto* list = ConfigTable::EquipAffix().GetOrDefault(m.value);
        // A part without a row gives null here, and the list is used on the next line.
        ASSERT_NE(list, nullptr) << m.name;
        EXPECT_FALSE(list->empty()) << m.name;
        reachable.insert(list->begin(), list->end());
    }
    EXPECT_EQ(reachable.size(), values.size());

    // A part that names an affix with no value row would silently lose it.
    const Tables tables(&ConfigTable::LoadByteBuf);
    // Goes through the raw rows, because in the facade's lists such an affix is already gone and
    // could not be noticed.
    for (const auto& part : tables.TbEquipAffix().DataList())
        for (auto affix : part.Affixes)
            EXPECT_TRUE(values.Contains(affix)) << Name(affix);
}

TEST_F(ShippedTables, QualitiesStartWithGeneralAndShareOneChance) {
    const auto& qualities = ConfigTable::EquipQualityConfig();
    // The checks at the end index rows 0 to 2, so any other number of rows must stop the test
    // here.
    ASSERT_EQ(qualities.size(), 3u);
    // Keys() follows file order, so this fixes which row comes first and not just that General is
    // present.
    EXPECT_EQ(qualities.Keys()[0], Equips::EquipQuality::General);
    float sum = 0;
    for (const auto& q : qualities.Values()) {
        EXPECT_GE(q.Probability, 0.0f);
        // Together with the checks around it this keeps 0 <= Probability <= MaxProbability <= 1,
        // so no quality starts above its own ceiling.
        EXPECT_LE(q.Probability, q.MaxProbability);
        EXPECT_LE(q.MaxProbability, 1.0f);
        EXPECT_GE(q.AddProbabilityPercent, 0.0f);
        EXPECT_GT(q.BaseAttributeMultiplier, 0.0f);
        sum += q.Probability;
    }
    // The chances must add up to 1. They are floats, so a sum such as 0.7 + 0.2 + 0.1 may miss 1
    // by a rounding error, which the tolerance takes in.
    EXPECT_NEAR(sum, 1.0f, 1e-6);
    // Better qualities are worth more.
    EXPECT_LT(qualities.Values()[0].BaseAttributeMultiplier, qualities.Values()[1].BaseAttributeMultiplier);
    EXPECT_LT(qualities.Values()[1].BaseAttributeMultiplier, qualities.Values()[2].BaseAttributeMultiplier);
}

TEST_F(ShippedTables, HeroesArtifactsAndSummonCosts) {
    const auto heroes = ConfigTable::Heroes();
    // One row per hero key is expected. The ASSERT also protects the access to the first hero on
    // the next line.
    ASSERT_EQ(heroes.size(), EnumInfo<Players::HeroKey>::Members.size());
    // The list has to open with a hero whose access is DefaultOwn; the access of the later ones is
    // only checked to be a member.
    EXPECT_EQ(heroes[0].Access, Common::Access::DefaultOwn);
    for (const auto& h : heroes) {
        EXPECT_TRUE(IsEnumMember(h.Access));
        EXPECT_GT(h.Price, 0);
        EXPECT_FALSE(h.Name.empty());
    }

    const auto& artifacts = ConfigTable::ArtifactDict();
    ASSERT_FALSE(artifacts.empty());
    std::int32_t id = 1;
    for (const auto& a : artifacts.Values()) {
        SCOPED_TRACE(a.Id);
        // Ids must run 1, 2, 3 and so on in file order. The expected id moves on after each
        // comparison, so a gap or a swap shows at the row where it begins.
        EXPECT_EQ(a.Id, id++);
        EXPECT_FALSE(a.Name.empty());
        EXPECT_TRUE(IsEnumMember(a.Affix));
        EXPECT_GT(a.BaseValue, 0.0f);
        EXPECT_GT(a.ValueRatio, 0.0f);
        EXPECT_GE(a.PriceBase, 0.0f);
        // The geometric price divides by 1 - PriceBase.
        if (a.PriceExponent == 0.0f && a.PriceBase != 0.0f) {
            EXPECT_GT(a.PriceBase, 1.0f);
        }
    }

    const auto& summons = ConfigTable::ArtifactSummon();
    std::int32_t previous = 0;
    // The loop includes the case where all artifacts are owned, so a table of 3 artifacts needs 4
    // rows, for 0, 1, 2 and 3 owned.
    for (std::int32_t owned = 0; owned <= static_cast<std::int32_t>(artifacts.size()); ++owned) {
        const auto* row = summons.GetOrDefault(owned);
        ASSERT_NE(row, nullptr) << owned;
        EXPECT_GT(row->Cost, 0);
        // The cost may stay level from one row to the next but must not fall. The first row is
        // compared with 0.
        EXPECT_GE(row->Cost, previous);
        previous = row->Cost;
    }
    // The loop has found a row for every count it needs, so this rules out extra rows beyond them.
    EXPECT_EQ(summons.size(), artifacts.size() + 1);
}
