#pragma once

#include <cstdint>
#include <string>

#include "Cfg/Players/Artifact.h"
#include "Service/Model/ServiceResult.h"

namespace Service {

// Artifacts: summoned one at a time with usable souls (never one already owned), levelled with
// souls, all recycled for a full refund, and the one just summoned re-drawn after an advert.
class ArtifactService {
public:
    static constexpr const char* NotEnoughSoulToSummon = "可用魂不足召唤神器";
    static constexpr const char* AllSummoned = "神器已全部召唤完毕";
    static constexpr const char* NotEnoughSoulToLvUp = "可用魂不足升级神器";
    static constexpr const char* NotOwned = "尚未拥有这件神器";
    static constexpr const char* InvalidCount = "数量无效";
    static constexpr const char* NoSummonPrice = "召唤价格缺失";

    static Model::ServiceResult<const Cfg::Players::Artifact*> Summon();
    // A uniformly drawn artifact the player does not own, in table order; null when every one is owned.
    static const Cfg::Players::Artifact* GetRandomArtifact();
    static Model::ServiceResult<std::string> LvUp(std::int32_t id, std::int64_t levels);
    // Replaces the artifact by another one at level 1; its levels are lost.
    static Model::ServiceResult<const Cfg::Players::Artifact*> ReSummon(std::int32_t oldId);
    // Gives back every soul spent on artifacts and leaves none owned.
    static void RecycleArtifact();
    // The souls the next summon costs, null when the table has no price for the count owned.
    static const std::int32_t* SummonCost();
};

}  // namespace Service
