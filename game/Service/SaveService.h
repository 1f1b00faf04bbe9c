#pragma once

#include "Data/PlayerData.h"
#include "Misc/BFN.h"

namespace Service {

// The fixes applied to every loaded save, and the souls spent on artifacts.
class SaveService {
public:
    static constexpr int ArtifactQuestIds[] = {30190, 30191, 30192, 30193, 30194};

    // Open artifact-count quests take the number of artifacts owned; two developer log lines.
    static void DataHandle(Data::PlayerData& player);
    // The summon prices of the artifacts owned plus the souls of raising each from level 1 to its level.
    static BFN GetSoulCost(const Data::PlayerData& player);
};

}  // namespace Service
