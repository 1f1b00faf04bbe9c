/*
 * Puts together the rich-text captions of the game's buttons from the caller's data, sprite tags,
 * the loaded player and the global table. Prices and damage of equipment are read from fields such
 * as LvUpMoney and BuyPrice, not worked out here, so they must be up to date before a caption is
 * built.
 */
#include "SystemModule/GameMethods/GameBtnText.h"

#include <cstdio>

#include "Cfg/ConfigTable.h"
#include "Data/GameData.h"
#include "Misc/LocalizeUtil.h"
#include "UI/Const/SpriteText.h"

using Data::GameData;
using UI::Const::SpriteText;

std::string GameBtnText::GetEquipLevelUpBtnText(const Data::Model::EquipData& data,
                                                std::int32_t lvUpMultiple) {
    std::string out = lvUpMultiple == 1 ? "<size=70%>升级装备</size>"
                                        : "<size=85%>X " + std::to_string(lvUpMultiple) + "</size>";
    out += "\n";
    out += SpriteText::Money;
    out += data.LvUpMoney.ToString();
    out += "\n";
    out += SpriteText::Damage;
    out += "+";
    // Shows what the player's GetEquipMultiple makes of the gain for this part, not the raw
    // LvUpDamage.
    out += GameData::Player().GetEquipMultiple(data.Part, data.LvUpDamage).ToString();
    return out;
}

std::string GameBtnText::GetEnhanceBtnText(const Data::Model::EquipData& equip) {
    const Misc::LocalizePhrase& enhance = Misc::LocalizeUtil::Enhance();
    std::string out = "<size=70%>" + enhance.Translate().value_or(enhance.Name()) + "</size>\n";
    out += SpriteText::Money;
    out += equip.BuyPrice.ToString();
    out += "\n";
    out += SpriteText::Damage;
    out += GameData::Player().GetEquipMultiple(equip.Part, equip.Damage).ToString();
    return out;
}

std::string GameBtnText::GetSkillBtnText(const Data::Model::SkillData& data) {
    // The comparison is strict: a skill with UnlockLevel 10 shows the unlock text at player level
    // 9 and the upgrade text from level 10 on.
    if (data.UnlockLevel > GameData::Player().Level) return std::to_string(data.UnlockLevel) + "级解锁";
    return "<size=70%>升级技能\n\n-" + std::to_string(data.lvUpPoint) + " 技能点</size>";
}

std::string GameBtnText::GetQuestBtnText(const Cfg::Quests::Quest& quest,
                                         const Data::Model::QuestData& data) {
    std::string out;
    switch (quest.RewardType) {
        case Cfg::Quests::QuestRewardType::Money:
            out += SpriteText::Money;
            break;
        case Cfg::Quests::QuestRewardType::Diamond:
            out += SpriteText::Diamond;
            break;
        case Cfg::Quests::QuestRewardType::SkillPoint:
            out += SpriteText::SkillPoint;
            break;
        default:
            // A reward type without a sprite shows its enum number in the sprite's place.
            out += std::to_string(static_cast<std::int32_t>(quest.RewardType));
            break;
    }
    out += quest.RewardValue.ToString();
    out += "\n";
    // IsReward is tested first, so a claimed quest reads as finished even while IsComplete is also
    // set.
    out += data.IsReward ? "<b>已完成</b>" : data.IsComplete ? "<b>领取奖励</b>" : "未完成";
    return out;
}

std::string GameBtnText::GetGoodsBtnText(const Cfg::Shop::Goods& goods, std::int32_t boughtCount) {
    switch (goods.BuyMethod) {
        case Cfg::Shop::BuyMethod::AD:
            // A limit of 0 or less means no daily count is shown; with a limit of 5 and 2 bought
            // the caption ends in 2/5.
            if (goods.DailyLimit > 0)
                return std::string(SpriteText::AD) + "今日 " + std::to_string(boughtCount) + "/" +
                       std::to_string(goods.DailyLimit);
            return std::string(SpriteText::AD) + "观看广告";
        case Cfg::Shop::BuyMethod::Diamond:
            return std::string(SpriteText::Diamond) + std::to_string(goods.Price);
        default:
            return {};
    }
}

std::string GameBtnText::GetArtifactSummonBtnText(double summonCost) {
    char cost[64];
    // Rounds to a whole number without an exponent, 1234.6 to 1235; snprintf writes at most 63
    // characters and the terminator.
    std::snprintf(cost, sizeof cost, "%.0f", summonCost);
    return "召唤第" + std::to_string(GameData::Player().ArtifactData.size() + 1) + "件 " +
           std::string(SpriteText::Soul) + cost;
}

std::string GameBtnText::GetRunesCraftingBtnText(std::int32_t multiple) {
    // Only the first line follows multiple; the rate in brackets is for one rune and stays the
    // same for a batch of 10.
    return "合成" + std::to_string(multiple) + "枚" + std::string(SpriteText::Runes) + "\n（" +
           std::to_string(Cfg::ConfigTable::Global().CraftingRuneFragmentsCount()) + "枚" +
           std::string(SpriteText::RuneFragments) + "合成1枚" + std::string(SpriteText::Runes) + "）";
}

std::string GameBtnText::GetRunesIdentifyBtnText(std::int32_t multiple) {
    return "鉴定" + std::to_string(multiple) + "枚" + std::string(SpriteText::Runes);
}

std::string GameBtnText::GetRunesTransferBtnText(std::int32_t multiple, std::int32_t cost) {
    // The cost is printed as given and not multiplied by the count, so it has to be the price of
    // the whole batch.
    return "转入" + std::to_string(multiple) + "枚符文\n-" + std::to_string(cost) +
           std::string(SpriteText::Diamond);
}
