/*
 * Draws, levels, swaps and recycles the artifacts in the player's ArtifactData, which maps an
 * artifact id to its level. The paying operations validate first, then take souls through
 * PlayerManager, and only after that change the map and raise the event. Draws go through
 * GetRandomArtifact, which picks among table rows missing from the map. Failures come back as a
 * ServiceResult carrying the text for the screen.
 */
#include "Service/ArtifactService.h"

#include <climits>
#include <vector>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "Service/SaveService.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Service {

using Cfg::ConfigTable;
using Cfg::Players::Artifact;
using Core::EventSystem::Events;
using Data::GameData;
using Player::PlayerManager;

namespace {

// The souls go through the ledger; without one in the scene nothing can be paid.
PlayerManager* Ledger() {
    PlayerManager* ledger = PlayerManager::Instance();
    if (!ledger) LogUtil::Error("artifact purchase without a ledger in the scene");
    return ledger;
}

}  // namespace

const std::int32_t* ArtifactService::SummonCost() {
    const auto owned = static_cast<std::int32_t>(GameData::Player().ArtifactData.size());
    // The table is keyed by how many artifacts are already owned: with 3 owned, row 3 prices the
    // fourth.
    const auto* row = ConfigTable::ArtifactSummon().GetOrDefault(owned);
    return row ? &row->Cost : nullptr;
}

const Artifact* ArtifactService::GetRandomArtifact() {
    const auto& owned = GameData::Player().ArtifactData;
    std::vector<const Artifact*> free;
    for (const Artifact& row : ConfigTable::ArtifactDict().Values())
        if (!owned.contains(row.Id)) free.push_back(&row);
    // An empty list has no valid index to draw.
    if (free.empty()) return nullptr;
    return free[GameFormula::Random().Index(free.size())];
}

Model::ServiceResult<const Artifact*> ArtifactService::Summon() {
    using Result = Model::ServiceResult<const Artifact*>;
    // Checked before the price: with every artifact owned there need not be a price row.
    if (GameData::NotOwnedArtifactCount() <= 0) return Result::FailedResult(AllSummoned);
    const std::int32_t* cost = SummonCost();
    if (!cost) {
        LogUtil::Error("the summon table has no price for " +
                       std::to_string(GameData::Player().ArtifactData.size()) + " artifacts owned");
        return Result::FailedResult(NoSummonPrice);
    }
    const BFN price(static_cast<double>(*cost));
    if (GameData::Player().Soul < price) return Result::FailedResult(NotEnoughSoulToSummon);
    PlayerManager* ledger = Ledger();
    if (!ledger) return Result::FailedResult(NotEnoughSoulToSummon);
    // Drawn before the souls are taken, so an empty draw costs nothing.
    const Artifact* drawn = GetRandomArtifact();
    if (!drawn) return Result::FailedResult(AllSummoned);
    // The earlier comparison only gives a quick refusal; this call decides whether the summon goes
    // on.
    if (!ledger->ReduceSoul(price)) return Result::FailedResult(NotEnoughSoulToSummon);
    GameData::Player().ArtifactData[drawn->Id] = 1;
    Events::OnSummonArtifactSuccess.Invoke();
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult(drawn);
}

Model::ServiceResult<std::string> ArtifactService::LvUp(std::int32_t id, std::int64_t levels) {
    using Result = Model::ServiceResult<std::string>;
    auto& owned = GameData::Player().ArtifactData;
    auto it = owned.find(id);
    const Artifact* row = ConfigTable::ArtifactDict().GetOrDefault(id);
    if (it == owned.end() || !row) return Result::FailedResult(NotOwned);
    // The quest event carries the levels as an int.
    if (levels < 1 || levels > INT32_MAX) return Result::FailedResult(InvalidCount);
    // One price for the whole step, worked out from the level before it is raised; the full amount
    // is paid or no level is added.
    const BFN cost = GameFormula::GetArtifactLvUpSoul(it->second, *row, levels);
    if (GameData::Player().Soul < cost) return Result::FailedResult(NotEnoughSoulToLvUp);
    PlayerManager* ledger = Ledger();
    if (!ledger || !ledger->ReduceSoul(cost)) return Result::FailedResult(NotEnoughSoulToLvUp);
    it->second += levels;
    Events::OnLvUpArtifact.Invoke(static_cast<int>(levels));
    Events::OnLvUpArtifactSuccess.Invoke();
    return Result::SuccessResult();
}

Model::ServiceResult<const Artifact*> ArtifactService::ReSummon(std::int32_t oldId) {
    using Result = Model::ServiceResult<const Artifact*>;
    auto& owned = GameData::Player().ArtifactData;
    if (!owned.contains(oldId)) return Result::FailedResult(NotOwned);
    const Artifact* first = ConfigTable::ArtifactDict().GetOrDefault(1);
    // With five artifacts free, the first among them, its chance is about 0.35 + 0.65 / 5 = 0.48,
    // because a failed roll can still draw it fairly.
    const Artifact* drawn = nullptr;
    // The first artifact comes back more often than a fair draw would give it.
    if (oldId != 1 && first && !owned.contains(1) && GameFormula::Random().Value() <= 0.35f)
        drawn = first;
    else
        drawn = GetRandomArtifact();
    // The old artifact is still in the map during the draw, so it cannot come back as its own
    // replacement, and it is kept when nothing else is free.
    if (!drawn) return Result::FailedResult(AllSummoned);
    owned.erase(oldId);
    owned[drawn->Id] = 1;
    Events::OnSummonArtifactSuccess.Invoke();
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult(drawn);
}

void ArtifactService::RecycleArtifact() {
    Data::PlayerData& player = GameData::Player();
    if (player.ArtifactData.empty()) return;
    PlayerManager* ledger = Ledger();
    if (!ledger) return;
    // Must be computed while the levels are still in the map; clearing first would leave no
    // spending to refund.
    const BFN refund = SaveService::GetSoulCost(player);
    player.ArtifactData.clear();
    ledger->IncreaseSoul(refund);
    Events::OnRecycleArtifactSuccess.Invoke();
    PurchaseSave::WithoutCloud();
}

}  // namespace Service
