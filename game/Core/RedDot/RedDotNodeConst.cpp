/*
 * Builds the name paths that place badges in the tree, ordered from just below the root down to
 * the badge. The fixed paths are built on the first call and then shared by reference for the rest
 * of the run, while a quest's path depends on its id and is made anew for each call.
 */
#include "Core/RedDot/RedDotNodeConst.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"

namespace Core::RedDot {

using C = RedDotNodeConst;

const std::vector<RedDotPath>& RedDotNodeConst::EnhanceEquips() {
    static const std::vector<RedDotPath> paths{
        {C::EnhanceTab, C::Equip0}, {C::EnhanceTab, C::Equip1}, {C::EnhanceTab, C::Equip2}};
    return paths;
}

const std::vector<RedDotPath>& RedDotNodeConst::SkillTabSkills() {
    static const std::vector<RedDotPath> paths{{C::SkillTab, C::Skill0},
                                               {C::SkillTab, C::Skill1},
                                               {C::SkillTab, C::Skill2},
                                               {C::SkillTab, C::Skill3},
                                               {C::SkillTab, C::Skill4}};
    return paths;
}

const RedDotPath& RedDotNodeConst::ArtifactSummonBtn() {
    static const RedDotPath path{C::ArtifactTab, C::SummonBtn};
    return path;
}

const RedDotPath& RedDotNodeConst::RunesCraftingBtn() {
    static const RedDotPath path{C::RunesTab, C::CraftingBtn};
    return path;
}

const RedDotPath& RedDotNodeConst::RunesIdentifyBtn() {
    static const RedDotPath path{C::RunesTab, C::IdentifyBtn};
    return path;
}

const std::vector<RedDotPath>& RedDotNodeConst::QuestTabs() {
    // These nodes sit one level above the quests of GetQuestRedPath. Once a quest has a node here,
    // its tab shows the sum of its quests and can no longer be set directly.
    static const std::vector<RedDotPath> paths{
        {C::QuestBtn, C::DailyTab}, {C::QuestBtn, C::WeeklyTab}, {C::QuestBtn, C::AchievementTab}};
    return paths;
}

// A daily quest with id 1001 gives QuestBtn, DailyTab, "1001". The result is a new vector, so a
// caller that passes it on as a span must keep it alive for as long as the span is used.
RedDotPath RedDotNodeConst::GetQuestRedPath(std::int32_t questId) {
    using Cfg::Quests::QuestType;
    const Cfg::Quests::Quest& quest = Cfg::ConfigTable::QuestTable().Get(questId);
    const char* tab = nullptr;
    switch (quest.QuestType) {
        case QuestType::Daily:
            tab = C::DailyTab;
            break;
        case QuestType::Weekly:
            tab = C::WeeklyTab;
            break;
        case QuestType::Achievement:
            tab = C::AchievementTab;
            break;
        default:
            // Throwing keeps a null tab from reaching the return below, where making a std::string
            // from it would be undefined behaviour.
            throw std::out_of_range("quest " + std::to_string(questId) + " has a type without a badge tab");
    }
    return {C::QuestBtn, tab, std::to_string(questId)};
}

}  // namespace Core::RedDot
