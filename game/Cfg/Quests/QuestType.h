/*
 * Numbers the quest categories and pairs each with its name.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Quests {

enum class QuestType : std::int32_t {
    // Starts at 1, so a default Quest's 0 belongs to no category.
    Daily = 1,
    Weekly = 2,
    Achievement = 3,
};

}  // namespace Cfg::Quests

template <>
struct Cfg::EnumInfo<Cfg::Quests::QuestType> {
    using E = Cfg::Quests::QuestType;
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::Daily, "Daily"},
        {E::Weekly, "Weekly"},
        {E::Achievement, "Achievement"},
    }};
};
