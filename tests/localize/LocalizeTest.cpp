/*
 * Checks text lookup from the bottom up: the parsed phrase table alone, then groups and fixed
 * phrases that ask the process-wide Localization, and last the shipped Chinese table. The middle
 * tests load a small JSON table, translate through it and, where caching matters, load a second
 * table to see which answers were kept. The loaded table and the lookup caches outlive a test, so
 * the fixture drops both afterwards. The shipped-table test loads nothing itself and relies on
 * that reset.
 */
#include <gtest/gtest.h>

#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Equips/EquipQuality.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Enums/SkillKey.h"
#include "Misc/LocalizeUtil.h"
#include "SystemModule/Const/EnvironmentConst.h"
#include "engine/localize/Localization.h"

using engine::Localization;
using Misc::LocalizePhrase;
using Misc::LocalizePhraseGroup;
using Misc::LocalizeUtil;

namespace {

class LocalizeTest : public ::testing::Test {
protected:
    void TearDown() override {
        Localization::Reset();
        LocalizeUtil::ClearCaches();
    }
};

}  // namespace

TEST_F(LocalizeTest, PhraseTableFindsKeysAndFillsGroupWildcards) {
    const auto table =
        engine::PhraseTable::Parse(R"({"A": {"x": "ex", "*": "<{0}>"}, "B": {"y": "why"}})", "t");
    EXPECT_EQ(table.Find("A/x"), "ex");
    // Group A has no entry named 42, so its "*" pattern answers with the key put in place of {0}:
    // "<{0}>" becomes "<42>". Group B has no "*", so an unknown key there finds nothing.
    EXPECT_EQ(table.Find("A/42"), "<42>");
    EXPECT_EQ(table.Find("B/y"), "why");
    EXPECT_EQ(table.Find("B/z"), std::nullopt);
    EXPECT_EQ(table.Find("C/x"), std::nullopt);
    EXPECT_EQ(table.Find("nogroup"), std::nullopt);
}

// The texts break the shape at different levels: a root that is not an object, a group that is not
// an object, a phrase that is not a string, and JSON that ends too early.
TEST_F(LocalizeTest, MalformedPhraseTablesAreRefused) {
    for (const char* text : {"[1]", R"({"A": "x"})", R"({"A": {"x": 3}})", "{"})
        EXPECT_THROW(engine::PhraseTable::Parse(text, "t"), std::runtime_error) << text;
}

// A found text is kept for the process: a later table change does not reach the group.
TEST_F(LocalizeTest, GroupCachesWhatItFound) {
    Localization::LoadTable(R"({"EquipPart": {"Weapon": "剑"}})");
    LocalizePhraseGroup group = "EquipPart";
    EXPECT_EQ(group.Translate("Weapon"), "剑");
    Localization::LoadTable(R"({"EquipPart": {"Weapon": "刀"}})");
    // The first answer was kept by this group object, so the second table is not asked for Weapon.
    EXPECT_EQ(group.Translate("Weapon"), "剑");
    // A fixed phrase is looked up every time.
    LocalizePhrase phrase = "EquipPart/Weapon";
    EXPECT_EQ(phrase.Translate(), "刀");
}

// Only a text with something visible in it is kept. A blank or missing answer leaves the key open,
// so the same group finds the phrases of the table loaded later.
TEST_F(LocalizeTest, BlankTextIsAskedForAgain) {
    // Blanks, tabs, ideographic and no-break spaces and line separators are all white space.
    Localization::LoadTable(
        R"({"Skill": {"DirectDamage": "  ", "TapDamageBuff": "\u3000\u3000", "DropMoneyBuff": " \u00a0\t\u2028"},
            "Word": {"Unlock": "\u3000"}})");
    LocalizePhraseGroup group = "Skill";
    for (const char* name : {"DirectDamage", "TapDamageBuff", "DropMoneyBuff", "Missing"})
        EXPECT_EQ(group.Translate(name), std::nullopt) << name;
    EXPECT_EQ(LocalizePhrase("Word/Unlock").Translate(), std::nullopt);
    Localization::LoadTable(R"({"Skill": {"DirectDamage": "斩", "TapDamageBuff": "\u3000连击"}})");
    EXPECT_EQ(group.Translate("DirectDamage"), "斩");
    // Blank means white space throughout. A phrase that merely begins with an ideographic space is
    // returned untrimmed.
    EXPECT_EQ(group.Translate("TapDamageBuff"), "\u3000连击");
}

TEST_F(LocalizeTest, FixedTextOverridesTheLookup) {
    Localization::LoadTable(R"({"Word": {"Unlock": "解锁"}})");
    LocalizePhrase phrase = "Word/Unlock";
    // The set text wins although the table has one for the key, and the phrase's name stays the
    // key.
    phrase.SetTranslateText("开");
    EXPECT_EQ(phrase.Translate(), "开");
    EXPECT_EQ(phrase.Name(), "Word/Unlock");
}

// The shipped Chinese table, read from the built assets, has a text for every key the game asks.
TEST_F(LocalizeTest, ShippedChineseTableCoversEveryKey) {
    EXPECT_EQ(Localization::Language(), "Chinese");
    for (auto key : LocalizeUtil::FixedKeys())
        EXPECT_TRUE(LocalizePhrase(std::string(key)).Translate()) << key;
    EXPECT_EQ(LocalizeUtil::EXP().Translate(), "经验");
    EXPECT_EQ(LocalizeUtil::Enhance().Name(), "TabBar/Enhance");

    // These loops walk the enum's own member list, so a member added without a phrase in the
    // shipped table fails here by name.
    for (const auto& m : Cfg::EnumInfo<Cfg::Players::PlayerAffix>::Members)
        EXPECT_TRUE(LocalizeUtil::AffixGroup().Translate(m.name)) << m.name;
    for (const auto& m : Cfg::EnumInfo<Cfg::Equips::EquipQuality>::Members)
        EXPECT_TRUE(LocalizeUtil::EquipQualityGroup().Translate(m.name)) << m.name;
    for (const auto& m : Cfg::EnumInfo<Cfg::Equips::EquipPart>::Members)
        EXPECT_TRUE(LocalizeUtil::EquipPartGroup().Translate(m.name)) << m.name;
    for (const char* skill : {"DirectDamage", "TapDamageBuff", "DropMoneyBuff", "FinalDamageBuff",
                              "AttackSpeedBuff", "DoubleMoney", "TapAttackNoEnergy", "SkillNoEnergy"})
        EXPECT_TRUE(LocalizeUtil::SkillGroup().Translate(skill)) << skill;
    for (const char* env : {"Forest", "NightForest", "Cave", "Crystal", "Rocky"})
        EXPECT_TRUE(LocalizeUtil::EnvironmentGroup().Translate(env)) << env;
    // Advancement counts have no end; every one of them has a prefix.
    for (int n : {0, 1, 9, 10, 123, 100000})
        EXPECT_EQ(LocalizeUtil::EnhancePrefixGroup().Translate(std::to_string(n)), std::to_string(n) + "阶");
}
