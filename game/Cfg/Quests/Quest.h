/*
 * Row type of the quest table, tying a goal and its amount to a reward and its amount; TbQuest
 * keys it by Id.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Quests/QuestRewardType.h"
#include "Cfg/Quests/QuestTargetType.h"
#include "Cfg/Quests/QuestType.h"
#include "Misc/BFN.h"

namespace Cfg::Quests {

// One quest.
struct Quest {
    std::int32_t Id{};
    std::string Desc{};
    // The type is qualified because the member takes the same name and hides it inside the class.
    Cfg::Quests::QuestType QuestType{};
    // Below 1: no predecessor.
    std::int32_t PreQuestId{};
    bool HasPost{};
    QuestTargetType TargetType{};
    ::BFN TargetProgress{};
    QuestRewardType RewardType{};
    ::BFN RewardValue{};

    Quest() = default;
    explicit Quest(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Quests
