#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/RedDot/RedDotSystem.h"

namespace Core::RedDot {

// Names and fixed paths of the badge tree.
struct RedDotNodeConst {
    static constexpr const char* EnhanceTab = "EnhanceTab";
    static constexpr const char* Equip0 = "Equip0";
    static constexpr const char* Equip1 = "Equip1";
    static constexpr const char* Equip2 = "Equip2";
    static constexpr const char* SkillTab = "SkillTab";
    static constexpr const char* Skill0 = "Skill0";
    static constexpr const char* Skill1 = "Skill1";
    static constexpr const char* Skill2 = "Skill2";
    static constexpr const char* Skill3 = "Skill3";
    static constexpr const char* Skill4 = "Skill4";
    static constexpr const char* ArtifactTab = "ArtifactTab";
    static constexpr const char* SummonBtn = "SummonBtn";
    static constexpr const char* RunesTab = "RunesTab";
    static constexpr const char* CraftingBtn = "CraftingBtn";
    static constexpr const char* IdentifyBtn = "IdentifyBtn";
    static constexpr const char* ReincarnationBtn = "ReincarnationBtn";
    static constexpr const char* QuestBtn = "QuestBtn";
    static constexpr const char* DailyTab = "DailyTab";
    static constexpr const char* WeeklyTab = "WeeklyTab";
    static constexpr const char* AchievementTab = "AchievementTab";

    static const std::vector<RedDotPath>& EnhanceEquips();
    static const std::vector<RedDotPath>& SkillTabSkills();
    static const RedDotPath& ArtifactSummonBtn();
    static const RedDotPath& RunesCraftingBtn();
    static const RedDotPath& RunesIdentifyBtn();
    static const std::vector<RedDotPath>& QuestTabs();

    // ["QuestBtn", the tab of the quest's type, the id in decimal]. Throws the quest table's
    // key-not-found error for an unknown id, std::out_of_range for a type with no tab.
    static RedDotPath GetQuestRedPath(std::int32_t questId);
};

}  // namespace Core::RedDot
