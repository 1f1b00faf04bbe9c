/*
 * Brings the artifact-count quests in line with the loaded save and adds up what the artifacts
 * have cost in souls. DataHandle writes only quest progress; its two totals go to the log, one of
 * them through GetSoulCost, which reads the player and the config tables and changes neither.
 */
#include "Service/SaveService.h"

#include <limits>

#include "Cfg/ConfigTable.h"
#include "Misc/LogUtil.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Service {

void SaveService::DataHandle(Data::PlayerData& player) {
    const BFN owned(static_cast<double>(player.ArtifactData.size()));
    for (int id : ArtifactQuestIds) {
        auto it = player.QuestData.find(id);
        // Quests the save lacks are not created, and completed ones keep their progress.
        if (it != player.QuestData.end() && !it->second.IsComplete) it->second.Progress = owned;
    }

    BFN questDiamonds;
    for (const auto& [id, quest] : player.QuestData) {
        if (!quest.IsReward) continue;
        if (const auto* row = Cfg::ConfigTable::QuestTable().GetOrDefault(id))
            questDiamonds += row->RewardValue;
    }
    LogUtil::Log("神器总消耗魂：" + GetSoulCost(player).ToString());
    LogUtil::Log("任务总获得钻石：" + questDiamonds.ToString());
}

BFN SaveService::GetSoulCost(const Data::PlayerData& player) {
    BFN total;
    const auto& summons = Cfg::ConfigTable::ArtifactSummon();
    const auto owned = static_cast<std::int32_t>(player.ArtifactData.size());
    // Three owned artifacts add rows 0, 1 and 2; a missing row adds nothing.
    for (std::int32_t count = 0; count < owned; ++count)
        if (const auto* row = summons.GetOrDefault(count)) total += BFN(static_cast<double>(row->Cost));
    const auto& artifacts = Cfg::ConfigTable::ArtifactDict();
    for (const auto& [id, level] : player.ArtifactData) {
        const auto* row = artifacts.GetOrDefault(id);
        if (!row) {
            LogUtil::Warn("owned artifact " + std::to_string(id) + " has no table row");
            continue;
        }
        // A save may hold any level: the one below the smallest would overflow.
        const std::int64_t levelsUp = level > std::numeric_limits<std::int64_t>::min() ? level - 1 : level;
        // An artifact at level 5 counts 4 raises from level 1.
        total += GameFormula::GetArtifactLvUpSoul(1, *row, levelsUp);
    }
    return total;
}

}  // namespace Service
