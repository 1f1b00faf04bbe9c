/*
 * Declares stateless builders that each return a finished caption as a new string.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Cfg/Quests/Quest.h"
#include "Cfg/Shop/Goods.h"
#include "Data/Model/EquipData.h"
#include "Data/Model/QuestData.h"
#include "Data/Model/SkillData.h"

// The two- and three-line captions of the purchase buttons, on the quotes the panels wrote.
class GameBtnText {
public:
    // lvUpMultiple changes the heading only; LvUpMoney and LvUpDamage must already be quoted for
    // that many levels.
    static std::string GetEquipLevelUpBtnText(const Data::Model::EquipData& data, std::int32_t lvUpMultiple);
    static std::string GetEnhanceBtnText(const Data::Model::EquipData& equip);
    static std::string GetSkillBtnText(const Data::Model::SkillData& data);
    static std::string GetQuestBtnText(const Cfg::Quests::Quest& quest, const Data::Model::QuestData& data);
    // boughtCount matters only for goods bought by watching ads that have a daily limit.
    static std::string GetGoodsBtnText(const Cfg::Shop::Goods& goods, std::int32_t boughtCount);
    static std::string GetArtifactSummonBtnText(double summonCost);
    static std::string GetRunesCraftingBtnText(std::int32_t multiple);
    static std::string GetRunesIdentifyBtnText(std::int32_t multiple);
    static std::string GetRunesTransferBtnText(std::int32_t multiple, std::int32_t cost);
};
