/*
 * Pins down the JSON form of the player's save, in both directions. FullPlayer builds a record
 * with nearly every kind of entry filled, and kFullPlayerJson holds the exact text it must
 * produce; reading that text and writing it again must give the same text. Further tests cover
 * saves with missing, oddly cased, badly typed or out-of-range members, and then the smaller
 * records alone. Json is the ordered variant of nlohmann's type, which keeps members as they were
 * added, so comparing text also checks their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Api/Model/LoadDataVO.h"
#include "Data/PlayerData.h"

using Cfg::Equips::EquipPart;
using Cfg::Equips::EquipQuality;
using Cfg::Players::HeroKey;
using Cfg::Players::PlayerAffix;
using Data::PlayerData;
using Json = nlohmann::ordered_json;
namespace M = Data::Model;

namespace {

// Values are chosen so that the rules of the layout show in the text: negative and fractional
// numbers, an empty list, omitted defaults and members that are not saved. A change here needs the
// same change in kFullPlayerJson.
PlayerData FullPlayer() {
    PlayerData p;
    // Written as {"c":1.5,"e":3}, since 1500 is 1.5 times a thousand; values below a thousand,
    // such as 930, keep the exponent 0.
    p.Money = BFN(1500);
    p.Diamond = 42;
    p.SoulStorage = BFN(7);
    p.Soul = BFN(2.5, 3);
    p.Level = 12;
    p.LvUpExp = BFN(930.0, 0);
    p.CurrentExp = BFN(17);
    p.MaxEnergy = 110;
    p.CurrentEnergy = -3;
    p.TalentPoint = 1;
    p.SkillPoint = 4;
    p.RuneFragments = 9;
    p.OriginalRunes = 2;
    // Gives every equipment part a rune count, which is why parts 2 to 7 appear as 0 in the text.
    // The two counts set next replace the first and last of them.
    p.FillMissingEntries();
    p.PartRunes[EquipPart::Weapon] = 3;
    p.PartRunes[EquipPart::Ring] = 1;
    p.Record.LastSaveTime = 1767225600.5;
    p.Record.PlayTime = 3600.25;
    p.Record.MaxAreaNumber = 35;
    p.Record.Lv = 12;
    p.Record.MoneySum = BFN(2000);
    p.Area = {36, 2, 10, Enums::AreaType::General};

    M::EquipData weapon;
    weapon.Part = EquipPart::Weapon;
    weapon.Quality = EquipQuality::Rare;
    weapon.Level = 25;
    weapon.BaseDamage = BFN(4);
    weapon.Damage = BFN(130);
    weapon.BasePrice = BFN(50);
    weapon.Enhancement = 1;
    weapon.Affixes = {{PlayerAffix::CriticalChance, 0.05f}};
    weapon.LvUpMoney = BFN(99);  // a quote is never saved
    p.EquipDict[EquipPart::Weapon] = weapon;

    // Sets only three members, so the text shows what the others look like at their defaults:
    // quality 0, zero amounts and an empty affix list are still written.
    M::EquipData candidate;
    candidate.Part = EquipPart::Helmet;
    candidate.Level = 1;
    candidate.Enhancement = 1;
    p.EnhanceEquipList.push_back(candidate);

    M::SkillData skill;
    skill.SkillKey = "TapDamageBuff";
    skill.UnlockLevel = 10;
    skill.SkillType = Enums::SkillType::AffixBuff;
    skill.Affix = PlayerAffix::TapDamageMultiplier;
    skill.CooldownTime = 180;
    skill.CDRemainTime = 12.5f;
    skill.Energy = 30;
    skill.lvUpEnergy = 1;
    skill.Duration = 30;
    skill.lvUpDuration = 1;
    skill.Value = 0.6f;
    skill.lvUpValue = 0.1f;
    skill.Level = 2;
    skill.lvUpPoint = 2;  // not saved
    p.SkillList.push_back(skill);

    // The buff takes its key, type, affix, duration, value and level from the skill; only the
    // remaining time is set here.
    M::BuffData buff = M::BuffData::FromSkillData(skill);
    buff.DurationRemainTime = 20;
    // Adding the buff also enters its 0.6 under its affix in the buff affix table, which the save
    // holds as "buffAffixDict".
    p.AddBuff(buff);
    // A buff without an affix: it is saved in "buffDict" with affix 0 and adds nothing to
    // "buffAffixDict".
    M::BuffData money;
    money.SkillKey = "DoubleMoney";
    money.SkillType = Enums::SkillType::GoodsBuff;
    money.Duration = 600;
    money.DurationRemainTime = 599.5f;
    p.AddBuff(money);

    // Quest 101 has no flags and no end time, so the text has only its id and progress; quest 201
    // has all five members.
    p.QuestData[101] = {101, BFN(3), false, false, 0};
    p.QuestData[201] = {201, BFN(10), true, true, 1767312000};
    p.ShoppingData[5] = {5, 2, 1767312000};
    p.HeroData = {{HeroKey::FireKnight, 3}, {HeroKey::ElfRanger, 1}};
    p.CurrentHero = HeroKey::ElfRanger;
    p.NextHero = HeroKey::FireKnight;
    // Ten billion does not fit 32 bits, so the second entry needs a 64-bit level.
    p.ArtifactData = {{1, 5}, {3, 10000000000}};

    p.Damage = BFN(123);  // derived: never saved
    // Left out of the save like Damage. Reading the save leaves this table empty.
    p.AffixDict[PlayerAffix::CriticalChance] = 0.01f;
    return p;
}

// Written by hand from the save layout: member order, short names, key forms and float texts.
const char* kFullPlayerJson =
    R"({"maxEnergy":110,"currentEnergy":-3,"talentPoint":1,"skillPoint":4,"runeFragments":9,"originalRunes":2,)"
    R"("partRunes":{"1":3,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":1},)"
    R"("equipDict":{"1":{"p":1,"q":2,"l":25,"bd":{"c":4.0,"e":0},"d":{"c":130.0,"e":0},"bp":{"c":50.0,"e":0},"e":1,"a":[{"a":1020,"v":0.05}]}},)"
    R"("buffDict":{"tapDamageBuff":{"skillKey":"TapDamageBuff","skillType":1,"affix":1002,"duration":30.0,"durationRemainTime":20.0,"value":0.6,"level":2},)"
    R"("doubleMoney":{"skillKey":"DoubleMoney","skillType":2,"affix":0,"duration":600.0,"durationRemainTime":599.5,"value":0.0,"level":0}},)"
    R"("buffAffixDict":{"tapDamageMultiplier":0.6},)"
    R"("questData":{"101":{"i":101,"p":{"c":3.0,"e":0}},"201":{"i":201,"p":{"c":10.0,"e":0},"c":true,"r":true,"e":1767312000.0}},)"
    R"("shoppingData":{"5":{"id":5,"count":2,"endTime":1767312000.0}},)"
    R"("heroData":{"0":3,"2":1},"currentHero":2,"nextHero":0,)"
    R"("artifactData":{"1":5,"3":10000000000},)"
    R"("money":{"c":1.5,"e":3},"soulStorage":{"c":7.0,"e":0},"soul":{"c":2.5,"e":3},"level":12,)"
    R"("currentExp":{"c":17.0,"e":0},"lvUpExp":{"c":930.0,"e":0},"diamond":42,)"
    R"("record":{"lastSaveTime":1767225600.5,"playTime":3600.25,"maxAreaNumber":35,"reincarnationCount":0,)"
    R"("moneySum":{"c":2.0,"e":3},"soulSum":{"c":0.0,"e":0},"expSum":{"c":0.0,"e":0},"skillPointSum":0,"lv":12,)"
    R"("killEnemyNumber":{"c":0.0,"e":0},"killEliteNumber":{"c":0.0,"e":0},"killBossNumber":{"c":0.0,"e":0},)"
    R"("killChestNumber":{"c":0.0,"e":0},"criticalNumber":{"c":0.0,"e":0}},)"
    R"("area":{"number":36,"count":2,"maxCount":10,"type":0},)"
    R"("enhanceEquipList":[{"p":2,"q":0,"l":1,"bd":{"c":0.0,"e":0},"d":{"c":0.0,"e":0},"bp":{"c":0.0,"e":0},"e":1,"a":[]}],)"
    R"("skillList":[{"k":"TapDamageBuff","u":10,"t":1,"a":1002,"c":180.0,"r":12.5,"e":30,"lue":1,"d":30.0,"lvd":1.0,"v":0.6,"luv":0.1,"l":2}]})";

// Compares text, not values, so a renamed key, a different order or an extra float digit fails.
// Buffs and their affixes are keyed by camel-case names, the other tables by numbers.
TEST(PlayerDataJson, FullRecordWritesTheSaveLayout) {
    EXPECT_EQ(Json(FullPlayer()).dump(), kFullPlayerJson);
}

// Writing the result again covers every saved member at once. The checks after it look at members
// the text does not carry, which must keep their starting values.
TEST(PlayerDataJson, ReadingGivesBackTheSavedMembers) {
    PlayerData read = Json::parse(kFullPlayerJson).get<PlayerData>();
    EXPECT_EQ(Json(read).dump(), kFullPlayerJson);
    EXPECT_EQ(read.EquipDict.at(EquipPart::Weapon).LvUpMoney, BFN::ZERO);
    EXPECT_EQ(read.SkillList.at(0).lvUpPoint, 0);
    EXPECT_EQ(read.Damage, BFN::ZERO);
    EXPECT_TRUE(read.AffixDict.empty());
}

TEST(PlayerDataJson, ReaderIgnoresCaseAndKeepsConstructorValuesForMissingMembers) {
    const char* save =
        R"({"LEVEL":7,"Diamond":3,"buffDict":{"DOUBLEMONEY":{"SkillKey":"DoubleMoney","skillType":2}},)"
        R"("buffAffixDict":{"CriticalChance":0.5},"record":{"PlayTime":12.5},"area":{"Number":4},)"
        R"("unknown":1})";
    // Keys match in any case, both as member names and inside "buffDict", and the member "unknown"
    // is passed over without an error.
    PlayerData read = Json::parse(save).get<PlayerData>();
    EXPECT_EQ(read.Level, 7);
    EXPECT_EQ(read.Diamond, 3);
    EXPECT_TRUE(read.BuffDict.contains(Enums::SkillKey::DoubleMoney));
    // The save carries no total affix table, so this 0.5 has to come from the buff affixes alone.
    EXPECT_FLOAT_EQ(read.GetAffixValue(PlayerAffix::CriticalChance), 0.5f);
    EXPECT_DOUBLE_EQ(read.Record.PlayTime, 12.5);
    EXPECT_EQ(read.Record.Lv, 1);  // missing: the new record's value
    EXPECT_EQ(read.Area.Number, 4);
    // Area is present but names only its number, so the rest of the area keeps its constructor
    // values.
    EXPECT_EQ(read.Area.MaxCount, 10);
    EXPECT_EQ(read.MaxEnergy, 0);
    // Every part has a rune count after loading, so no code indexes a missing part.
    EXPECT_EQ(read.PartRunes.size(), 8u);
    EXPECT_EQ(read.PartRunes.at(EquipPart::Shoes), 0);
}

// Each case pairs a small save with a check on the record read from it. An enum value may be a
// name in any case or a number in quotes, so "2" gives Boss.
TEST(PlayerDataJson, EnumValuesReadByNameInAnyCase) {
    struct Case {
        const char* save;
        std::function<bool(const PlayerData&)> holds;
    };
    const std::vector<Case> cases{
        {R"({"area":{"type":"Boss"}})",
         [](const PlayerData& p) { return p.Area.Type == Enums::AreaType::Boss; }},
        {R"({"area":{"type":"elite"}})",
         [](const PlayerData& p) { return p.Area.Type == Enums::AreaType::Elite; }},
        {R"({"area":{"type":"2"}})",
         [](const PlayerData& p) { return p.Area.Type == Enums::AreaType::Boss; }},
        {R"({"currentHero":"ELFRANGER"})",
         [](const PlayerData& p) { return p.CurrentHero == HeroKey::ElfRanger; }},
        {R"({"equipDict":{"1":{"p":"weapon","q":"Rare","a":[{"a":"criticalChance","v":0.5}]}}})",
         [](const PlayerData& p) {
             // The table key is the number 1 while the piece inside gives its part by name; at()
             // throws if the key did not lead to Weapon.
             const M::EquipData& e = p.EquipDict.at(EquipPart::Weapon);
             return e.Part == EquipPart::Weapon && e.Quality == EquipQuality::Rare &&
                    e.Affixes.at(0).Affix == PlayerAffix::CriticalChance;
         }},
        {R"({"skillList":[{"t":"affixBuff","a":"MoveSpeed"}]})",
         [](const PlayerData& p) {
             return p.SkillList.at(0).SkillType == Enums::SkillType::AffixBuff &&
                    p.SkillList.at(0).Affix == PlayerAffix::MoveSpeed;
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(Json::parse(c.save).get<PlayerData>())) << c.save;
    // A name that matches no enum value is refused, not replaced by a default.
    EXPECT_ANY_THROW(Json::parse(R"({"area":{"type":"Lair"}})").get<PlayerData>());
}

// Refuses text where a number belongs and a buff key that does not exist. The last line shows a
// limit on names: "weapon" is accepted as an enum value, but not as a key of "partRunes".
TEST(PlayerDataJson, ReaderRefusesJsonThatDoesNotFit) {
    EXPECT_ANY_THROW(Json::parse(R"({"level":"high"})").get<PlayerData>());
    EXPECT_ANY_THROW(Json::parse(R"({"buffDict":{"noSuchBuff":{}}})").get<PlayerData>());
    EXPECT_ANY_THROW(Json::parse(R"({"partRunes":{"weapon":1}})").get<PlayerData>());
}

// nlohmann's own conversion wraps these (1e20 read as -2147483648) or leaves them undefined.
TEST(PlayerDataJson, NumbersThatDoNotFitTheirMemberAreRefused) {
    // Covers values just outside the range as well as far beyond it: 2147483648 is one above the
    // 32-bit maximum and -2147483649 one below the minimum. 4294967296 is 2 to the power 32, which
    // cut to 32 bits would quietly become 0.
    const char* refused[] = {
        R"({"diamond":1e20})",
        R"({"diamond":3000000000})",
        R"({"diamond":-2147483649})",
        R"({"diamond":5.67e111})",
        R"({"level":18446744073709551615})",
        R"({"artifactData":{"1":1e30}})",
        R"({"artifactData":{"1":-9.3e18}})",
        R"({"partRunes":{"1":4294967296}})",
        R"({"heroData":{"1":1e10}})",
        R"({"area":{"number":2147483648}})",
        R"({"area":{"type":99999999999}})",
        R"({"enhanceEquipList":[{"l":1e12}]})",
        R"({"skillList":[{"l":-1e300}]})",
        R"({"questData":{"1":{"i":4e9}}})",
    };
    for (const char* save : refused)
        EXPECT_ANY_THROW(Json::parse(save).get<PlayerData>()) << save;

    // The exact limits of 32 and 64 bits are still accepted, and so is 3.0 for a whole-number
    // member, because it has no fraction.
    PlayerData edge = Json::parse(
                          R"({"diamond":2147483647,"level":-2147483648,"talentPoint":3.0,)"
                          R"("artifactData":{"1":9223372036854775807,"2":-9223372036854775808}})")
                          .get<PlayerData>();
    EXPECT_EQ(edge.Diamond, 2147483647);
    EXPECT_EQ(edge.Level, -2147483648);
    EXPECT_EQ(edge.TalentPoint, 3);
    EXPECT_EQ(edge.ArtifactData[1], 9223372036854775807);
    EXPECT_EQ(edge.ArtifactData[2], INT64_MIN);
}

// Infinity would be written as null, which the reader refuses: the game would write a save it cannot read.
TEST(PlayerDataJson, FloatsBeyondTheirRangeAreClampedInAndOut) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // The largest float is about 3.4e38. Both 1e39 and -1e300 are ordinary doubles, so the parser
    // accepts them and the record's reader has to clamp them.
    PlayerData read =
        Json::parse(R"({"buffAffixDict":{"3":1e39},"skillList":[{"v":-1e300}]})").get<PlayerData>();
    EXPECT_EQ(read.BuffAffixDict.begin()->second, kMax);
    // Stops the test here if the list is empty, since the next line indexes it.
    ASSERT_EQ(read.SkillList.size(), 1u);
    EXPECT_EQ(read.SkillList[0].Value, -kMax);

    PlayerData p;
    // On writing, infinity becomes the largest value of the member's own type with its sign kept,
    // and a value that is not a number becomes 0.
    p.BuffAffixDict[PlayerAffix::BossHealth] = std::numeric_limits<float>::infinity();
    p.Record.PlayTime = -std::numeric_limits<double>::infinity();
    p.Record.LastSaveTime = std::numeric_limits<double>::quiet_NaN();
    M::SkillData skill;
    skill.Value = std::numeric_limits<float>::quiet_NaN();
    p.SkillList.push_back(skill);
    const std::string text = Json(p).dump();
    // nlohmann writes non-finite numbers as null, so finding none shows that they were replaced
    // before output.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    PlayerData back = Json::parse(text).get<PlayerData>();
    EXPECT_EQ(back.BuffAffixDict[PlayerAffix::BossHealth], kMax);
    EXPECT_EQ(back.Record.PlayTime, -std::numeric_limits<double>::max());
    EXPECT_EQ(back.Record.LastSaveTime, 0);
    EXPECT_EQ(back.SkillList[0].Value, 0);
}

// The plain json type sorts its keys, so members reach the reader in another order than the
// save's. Writing through the ordered type must restore the layout.
TEST(PlayerDataJson, PlainJsonDocumentsReadToo) {
    PlayerData read = nlohmann::json::parse(kFullPlayerJson).get<PlayerData>();
    EXPECT_EQ(Json(read).dump(), kFullPlayerJson);
}

// Flags that are false and an end time of 0 are not written, and reading their absence must give
// the same values back.
TEST(RecordJson, QuestLeavesOutDefaultFlagsAndEndTime) {
    EXPECT_EQ(Json(M::QuestData{7, BFN(1), false, false, 0}).dump(), R"({"i":7,"p":{"c":1.0,"e":0}})");
    M::QuestData back = Json::parse(R"({"i":7,"p":{"c":1.0,"e":0}})").get<M::QuestData>();
    EXPECT_FALSE(back.IsComplete);
    EXPECT_FALSE(back.IsReward);
    EXPECT_EQ(back.EndTime, 0);
}

// A float widened to double would print its rounding error: 0.1f would come out as
// 0.10000000149011612. Float has to give the short text instead.
TEST(RecordJson, FloatsPrintAtFloatPrecision) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.1f, "0.1"}, Case{0.02f, "0.02"}, Case{0.01f, "0.01"}, Case{2.0f, "2.0"},
                          Case{1.1f, "1.1"}, Case{16777216.0f, "16777216.0"}, Case{-0.5f, "-0.5"}}) {
        EXPECT_EQ(Json(M::RecordJson::Float(c.value)).dump(), c.text);
        // The short text must lose nothing: parsed and narrowed to float, it equals the starting
        // value exactly.
        EXPECT_EQ(Json::parse(c.text).get<float>(), c.value);
    }
}

// BuyPrice is set so that it would show up if it were saved. Joining the keys in order checks the
// names, their number and their sequence in one comparison.
TEST(RecordJson, EquipmentPieceSavesItsEightMembersOnly) {
    M::EquipData piece;
    piece.BuyPrice = BFN(10);
    Json j = piece;
    std::string names;
    for (auto it = j.begin(); it != j.end(); ++it)
        names += it.key() + " ";
    EXPECT_EQ(names, "p q l bd d bp e a ");
}

// Changing the copy's count to 5 must leave the original at its starting count of 1.
TEST(RecordJson, AreaCloneIsIndependent) {
    M::AreaData area;
    M::AreaData copy = area.Clone();
    copy.Count = 5;
    EXPECT_EQ(area.Count, 1);
    EXPECT_EQ(copy.Count, 5);
}

// Unlike a quest, a statistics record writes its zero members too, so a new one has the full set
// of names.
TEST(RecordJson, NewRecordHasLevelOneAndZeroStatistics) {
    M::RecordData r;
    EXPECT_EQ(r.Lv, 1);
    EXPECT_EQ(
        Json(r).dump(),
        R"({"lastSaveTime":0.0,"playTime":0.0,"maxAreaNumber":0,"reincarnationCount":0,"moneySum":{"c":0.0,"e":0},)"
        R"("soulSum":{"c":0.0,"e":0},"expSum":{"c":0.0,"e":0},"skillPointSum":0,"lv":1,"killEnemyNumber":{"c":0.0,"e":0},)"
        R"("killEliteNumber":{"c":0.0,"e":0},"killBossNumber":{"c":0.0,"e":0},"killChestNumber":{"c":0.0,"e":0},)"
        R"("criticalNumber":{"c":0.0,"e":0}})");
}

// Thirty days are 2592000 seconds. Near that size neighbouring floats are 0.25 apart, so adding a
// frame of 1/60 second to a float would change nothing; the play time has to stay a double.
TEST(RecordJson, PlayTimeKeepsAdvancingAfterWeeks) {
    M::RecordData r;
    r.PlayTime = 30.0 * 24 * 3600;
    const double before = r.PlayTime;
    r.PlayTime += 1.0 / 60;
    EXPECT_GT(r.PlayTime, before);
}

}  // namespace
