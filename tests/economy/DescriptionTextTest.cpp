/*
 * Pins the exact rich text that DescriptionText and GameBtnText build for equipment, affixes,
 * skills, artifacts, runes and button captions. The tests start from a fixed equipment record,
 * config rows or new-game data, change a few fields at a time and compare the whole string, so
 * tags, line breaks, signs and rounding all count. Some texts depend on the player record as well
 * as on their arguments, and those tests set the fields of p() before the call.
 */
#include "Cfg/ConfigTable.h"
#include "EconomyFixture.h"
#include "Service/PlayerService.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameBtnText.h"

using Cfg::ConfigTable;
using Cfg::Equips::EquipPart;
using Cfg::Equips::EquipQuality;
using Cfg::Players::PlayerAffix;
using Data::Model::AffixModel;
using Data::Model::EquipData;

namespace {

using economytest::EconomyTest;

class DescriptionTextTest : public EconomyTest {
protected:
    // Damage 1234 shows the shortening to 1.23k, and the two affixes cover both signs: critical
    // chance is printed with a plus, the cut in upgrade cost with a minus. The record is built
    // anew on each call.
    static EquipData Piece() {
        EquipData piece;
        piece.Part = EquipPart::Helmet;
        piece.Quality = EquipQuality::Excellent;
        piece.Enhancement = 2;
        piece.Level = 1;
        piece.Damage = BFN(1234);
        piece.Affixes = {AffixModel(PlayerAffix::CriticalChance, 0.0125f),
                         AffixModel(PlayerAffix::EquipLvUpMoney, 0.05f)};
        return piece;
    }
};

TEST_F(DescriptionTextTest, EquipmentDescriptions) {
    const EquipData piece = Piece();
    // The first flag adds the title line and the second the damage line. The third only matters
    // for a piece without affixes, where it adds the line saying so; existing affixes are listed
    // whatever the flags are.
    EXPECT_EQ(DescriptionText::GetEquipDescText(piece, true, true, true),
              "<size=110%><b><#00CC00>优秀 2阶头盔</color></b></size>\n伤害:1.23k\n"
              "+<b>1.25%</b> 暴击率\n-<b>5.00%</b> 装备升级费用减少");
    EXPECT_EQ(DescriptionText::GetEquipDescText(piece, false, true, false),
              "伤害:1.23k\n+<b>1.25%</b> 暴击率\n-<b>5.00%</b> 装备升级费用减少");
    EXPECT_EQ(DescriptionText::GetEquipDescText(piece, true, false, false),
              "<size=110%><b><#00CC00>优秀 2阶头盔</color></b></size>\n+<b>1.25%</b> 暴击率\n-<b>5.00%</b> "
              "装备升级费用减少");

    EquipData bare = Piece();  // a fresh record: a copy would keep the name read above
    bare.Affixes.clear();
    // General quality has no colour tag around the name, as the expected title below shows.
    bare.Quality = EquipQuality::General;
    // With no affixes and all flags off nothing is left to print, not even a line break.
    EXPECT_EQ(DescriptionText::GetEquipDescText(bare, false, false, false), "");
    EXPECT_EQ(DescriptionText::GetEquipDescText(bare, true, false, true),
              "<size=110%><b>普通 2阶头盔</b></size>\n\n<#999999><i>无词缀</i></color>");
}

TEST_F(DescriptionTextTest, EquipmentTooltip) {
    // Both bonuses are added to one before they multiply: 1 + 1 = 2 for all damage and 1 + 0.5 =
    // 1.5 for helmets.
    p().AllDamageMultiple = BFN(1);
    p().AddEquipMultiple(EquipPart::Helmet, BFN(0.5));
    EquipData piece = Piece();
    // Three levels short of 10, which is the number the last line of the tooltip gives.
    piece.Level = 7;
    // 1234 × 2 × 1.5 = 3702; next multiplier level 10 doubles the damage.
    EXPECT_EQ(
        DescriptionText::GetEquipTipText(piece),
        "伤害:3.7k\n进阶次数:2次\n[=====词条=====]\n+<b>1.25%</b> 暴击率\n-<b>5.00%</b> 装备升级费用减少\n\n"
        "再升<b>3</b>级突破,伤害<b>x2</b>");
    // Zero advancements drop their line, and an empty affix list drops the whole affix section
    // with its heading.
    piece.Enhancement = 0;
    piece.Affixes.clear();
    // At the last multiplier level there is no next one, so the hint goes too. The damage still
    // reads 3.7k, since neither level nor advancement enters into it.
    piece.Level = ConfigTable::Global().EquipMultipleMaxLv();
    EXPECT_EQ(DescriptionText::GetEquipTipText(piece), "伤害:3.7k");
}

TEST_F(DescriptionTextTest, AffixSkillArtifactAndRuneDescriptions) {
    EXPECT_EQ(DescriptionText::GetAffixDesc(PlayerAffix::BossHealth, 0.1f, true),
              "-<b>10.00%</b> 精英与首领生命减少");
    // Energy is printed in points rather than as a percentage. The last argument decides whether
    // the sign is put in front.
    EXPECT_EQ(DescriptionText::GetAffixDesc(PlayerAffix::MaxEnergy, 5, true), "+<b>5点</b> 能量上限");
    EXPECT_EQ(DescriptionText::GetAffixDesc(PlayerAffix::MaxEnergy, 5, false), "<b>5点</b> 能量上限");
    // An affix value outside the known ones falls back to a percentage, with its number in place
    // of a name.
    EXPECT_EQ(DescriptionText::GetAffixDesc(static_cast<PlayerAffix>(4321), 0.5f, true),
              "+<b>50.00%</b> 4321");

    const auto& skills = p().SkillList;
    EXPECT_EQ(DescriptionText::GetSkillInfoText(skills[0]), "1级 5能量 12s冷却时间");
    EXPECT_EQ(DescriptionText::GetSkillDescText(skills[0]), "造成<b>700.00%</b>点击伤害");
    EXPECT_EQ(DescriptionText::GetSkillDescText(skills[1]),
              "在<b>30</b>秒内，增加<b>50.00%</b> 点击伤害加成");
    // A copy, so that changing the type leaves the player's own skill list as it was.
    Data::Model::SkillData goods = skills[1];
    goods.SkillType = Enums::SkillType::GoodsBuff;
    EXPECT_EQ(DescriptionText::GetSkillDescText(goods), "");

    const auto& blade = ConfigTable::ArtifactDict().Get(1);  // 0.1 damage per level
    // Three levels at 0.1 each give 30.00%. The flag adds the name and level lines; without it
    // only the effect is printed, as in the next check.
    EXPECT_EQ(
        DescriptionText::GetArtifactDescText(blade, 3, true),
        "<#d99857><size=110%><b>战神之刃</b></size></color>\n<line-height=120%><size=90%><#444444>3级</color>"
        "</size></line-height>\n+<b>30.00%</b> 伤害加成");
    EXPECT_EQ(DescriptionText::GetArtifactDescText(blade, 1, false), "+<b>10.00%</b> 伤害加成");

    EXPECT_EQ(DescriptionText::GetRunesDescText(EquipPart::Ring, 5),
              "<size=22><b><#c8d6e8>戒指 符文石</color></b></size>\n拥有<b>5</b>枚\n戒指部位装备 +<b>50%</b> "
              "伤害(乘法)");
}

TEST_F(DescriptionTextTest, ButtonCaptions) {
    EquipData piece = Piece();
    piece.LvUpMoney = BFN(5500);
    piece.LvUpDamage = BFN(40);
    piece.BuyPrice = BFN(2, 6);
    // The caption prints the quote stored in the record. The count changes only the heading, so 1
    // and 10 show the same 5.5k and +40 here.
    EXPECT_EQ(GameBtnText::GetEquipLevelUpBtnText(piece, 1),
              "<size=70%>升级装备</size>\n<sprite=0>5.5k\n<sprite=1>+40");
    EXPECT_EQ(GameBtnText::GetEquipLevelUpBtnText(piece, 10),
              "<size=85%>X 10</size>\n<sprite=0>5.5k\n<sprite=1>+40");
    // BFN(2, 6) is 2 × 10^6, hence 2m. The second figure is the damage of the piece.
    EXPECT_EQ(GameBtnText::GetEnhanceBtnText(piece), "<size=70%>进阶</size>\n<sprite=0>2m\n<sprite=1>1.23k");

    Data::Model::SkillData skill = p().SkillList[1];  // unlocks at 10
    skill.lvUpPoint = 3;
    // One level below the unlock; at 10 itself the skill already counts as unlocked.
    p().Level = 9;
    EXPECT_EQ(GameBtnText::GetSkillBtnText(skill), "10级解锁");
    p().Level = 10;
    EXPECT_EQ(GameBtnText::GetSkillBtnText(skill), "<size=70%>升级技能\n\n-3 技能点</size>");

    Cfg::Quests::Quest quest;
    quest.RewardType = Cfg::Quests::QuestRewardType::Diamond;
    quest.RewardValue = BFN(5);
    Data::Model::QuestData record;
    // A new record is neither complete nor rewarded.
    EXPECT_EQ(GameBtnText::GetQuestBtnText(quest, record), "<sprite=5>5\n未完成");
    record.IsComplete = true;
    EXPECT_EQ(GameBtnText::GetQuestBtnText(quest, record), "<sprite=5>5\n<b>领取奖励</b>");
    // IsComplete is still true, so this also shows that a collected reward takes precedence over
    // one waiting to be collected.
    record.IsReward = true;
    quest.RewardType = Cfg::Quests::QuestRewardType::SkillPoint;
    EXPECT_EQ(GameBtnText::GetQuestBtnText(quest, record), "技能点 5\n<b>已完成</b>");
    quest.RewardType = static_cast<Cfg::Quests::QuestRewardType>(9);
    quest.RewardValue = BFN(10, 3);
    // An unknown reward type prints its number where the icon would be: 9 followed by 10k, not 910
    // thousand.
    EXPECT_EQ(GameBtnText::GetQuestBtnText(quest, record), "910k\n<b>已完成</b>");

    Cfg::Shop::Goods goods;
    goods.BuyMethod = Cfg::Shop::BuyMethod::AD;
    goods.DailyLimit = 3;
    EXPECT_EQ(GameBtnText::GetGoodsBtnText(goods, 1), "<sprite=10> 今日 1/3");
    // A daily limit of zero shows no count, even though one was passed in.
    goods.DailyLimit = 0;
    EXPECT_EQ(GameBtnText::GetGoodsBtnText(goods, 1), "<sprite=10> 观看广告");
    goods.BuyMethod = Cfg::Shop::BuyMethod::Diamond;
    goods.Price = 120;
    EXPECT_EQ(GameBtnText::GetGoodsBtnText(goods, 0), "<sprite=5>120");
    // A buy method without a caption gives an empty string.
    goods.BuyMethod = static_cast<Cfg::Shop::BuyMethod>(0);
    EXPECT_EQ(GameBtnText::GetGoodsBtnText(goods, 0), "");

    p().ArtifactData = {{1, 1}, {2, 1}};
    // Two artifacts are owned, so the next is the third. The price comes from the argument.
    EXPECT_EQ(GameBtnText::GetArtifactSummonBtnText(15), "召唤第3件 <sprite=2>15");
    EXPECT_EQ(GameBtnText::GetRunesCraftingBtnText(5),
              "合成5枚<sprite=7>\n（10枚<sprite=6>合成1枚<sprite=7>）");
    EXPECT_EQ(GameBtnText::GetRunesIdentifyBtnText(10), "鉴定10枚<sprite=7>");
    EXPECT_EQ(GameBtnText::GetRunesTransferBtnText(1, 20), "转入1枚符文\n-20<sprite=5>");
}

}  // namespace
