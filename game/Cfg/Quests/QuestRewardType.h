/*
 * Numbers the quest rewards and pairs each with its name.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Quests {

enum class QuestRewardType : std::int32_t {
    // Starts at 1, so the 0 in a default Quest is no reward.
    Money = 1,
    Diamond = 2,
    SkillPoint = 3,
};

}  // namespace Cfg::Quests

template <>
struct Cfg::EnumInfo<Cfg::Quests::QuestRewardType> {
    using E = Cfg::Quests::QuestRewardType;
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::Money, "Money"},
        {E::Diamond, "Diamond"},
        {E::SkillPoint, "SkillPoint"},
    }};
};
