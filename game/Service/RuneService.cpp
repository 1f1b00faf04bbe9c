/*
 * Crafting, identifying and transferring runes share one pattern: check every condition, change
 * the loaded player, raise the events, then ask for a save without the cloud. A failed check
 * returns before anything is written, so a refusal leaves the counters untouched and raises no
 * event. The plain increase and reduce calls ask for no save. Additions to the player's counters
 * go through SaturatedAdd, and products with a table price are formed in 64 bits before they are
 * compared.
 */
#include "Service/RuneService.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Cfg/ConfigTable.h"
#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Service {

using Cfg::Equips::EquipPart;
using Core::EventSystem::Events;
using Data::GameData;

namespace {

// Counters stop at the top of their range instead of wrapping.
std::int32_t SaturatedAdd(std::int32_t a, std::int32_t b) {
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow, then clamped:
    // 2147483647 + 1 stays 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace

Model::ServiceResult<> RuneService::CraftingRunes(std::int32_t count) {
    using Result = Model::ServiceResult<>;
    if (count < 1) return Result::FailedResult(InvalidCount);
    Data::PlayerData& p = GameData::Player();
    // In 64 bits: a product past the 32-bit range is more than anyone holds, not a wrapped small need.
    const std::int64_t need = std::int64_t{Cfg::ConfigTable::Global().CraftingRuneFragmentsCount()} * count;
    if (p.RuneFragments < need) return Result::FailedResult(NotEnoughFragments);
    // The cast keeps the value: need is no larger than the fragments held, as checked above.
    p.RuneFragments -= static_cast<std::int32_t>(need);
    p.OriginalRunes = SaturatedAdd(p.OriginalRunes, count);
    Events::OnRuneFragmentsChange.Invoke();
    Events::OnRuneFragmentsReduce.Invoke(static_cast<int>(need));
    Events::OnOriginalRunesChange.Invoke();
    Events::OnOriginalRunesIncrease.Invoke(count);
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult();
}

Model::ServiceResult<RuneService::PartCounts> RuneService::IdentifyRunes(std::int32_t count) {
    using Result = Model::ServiceResult<PartCounts>;
    if (count < 1) return Result::FailedResult(InvalidCount);
    Data::PlayerData& p = GameData::Player();
    if (p.OriginalRunes < count) return Result::FailedResult(NotEnoughOriginalRunes);
    p.OriginalRunes -= count;
    const auto& parts = Cfg::EnumInfo<EquipPart>::Members;
    PartCounts gained;
    // Each rune draws its part on its own, so one call may hit a part several times; the numbers
    // in gained add up to count.
    for (std::int32_t i = 0; i < count; ++i) {
        const EquipPart part = parts[GameFormula::Random().Index(parts.size())].value;
        // A part without an entry yet starts at zero through operator[].
        p.PartRunes[part] = SaturatedAdd(p.PartRunes[part], 1);
        ++gained[part];
    }
    Events::OnOriginalRunesChange.Invoke();
    Events::OnOriginalRunesReduce.Invoke(count);
    Events::OnIdentifyRuneSuccess.Invoke();
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult(std::move(gained));
}

Model::ServiceResult<RuneService::PartCounts> RuneService::TransferInPartRunes(EquipPart target,
                                                                               std::int32_t count) {
    using Result = Model::ServiceResult<PartCounts>;
    // An unknown target part is refused with the same message as a bad count.
    if (count < 1 || !Cfg::IsEnumMember(target)) return Result::FailedResult(InvalidCount);
    Data::PlayerData& p = GameData::Player();
    const std::int64_t cost = std::int64_t{Cfg::ConfigTable::Global().TransferRunesCost()} * count;
    if (p.Diamond < cost) return Result::FailedResult(NotEnoughDiamond);

    struct Candidate {
        EquipPart part;
        std::int32_t held;
        std::int32_t taken;
    };
    std::vector<Candidate> candidates;
    // The target's own runes stay out of total: with 5 there and 2 elsewhere, a request for 3 is
    // refused.
    std::int64_t total = 0;
    for (const auto& m : Cfg::EnumInfo<EquipPart>::Members) {
        if (m.value == target) continue;
        auto it = p.PartRunes.find(m.value);
        const std::int32_t held = it == p.PartRunes.end() ? 0 : it->second;
        total += held;
        if (held > 0) candidates.push_back({m.value, held, 0});
    }
    if (total < count) {
        std::string message = NotEnoughPartRunes;
        message.replace(message.find("{0}"), 3, std::to_string(count));
        return Result::FailedResult(std::move(message));
    }

    PartCounts taken;
    // Each pass draws a part, not a rune: a part holding 1 and a part holding 100 are one entry
    // each. Because total is at least count, the list cannot run empty before the loop ends.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t pick = GameFormula::Random().Index(candidates.size());
        Candidate& c = candidates[pick];
        ++taken[c.part];
        // A part drained to its held count leaves the list, which keeps the later subtraction from
        // going below zero.
        if (++c.taken == c.held) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // The transfer pays its diamonds itself, not through the ledger.
    p.Diamond -= static_cast<std::int32_t>(cost);
    // The target was never a candidate, so no entry is both reduced and raised here.
    for (const auto& [part, n] : taken) {
        p.PartRunes[part] -= n;
        p.PartRunes[target] = SaturatedAdd(p.PartRunes[target], n);
    }
    Events::OnTransferRuneSuccess.Invoke();
    Events::OnDiamondChange.Invoke();
    Events::OnDiamondReduce.Invoke(static_cast<int>(cost));
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult(std::move(taken));
}

void RuneService::IncreaseRuneFragments(std::int32_t count) {
    Data::PlayerData& p = GameData::Player();
    p.RuneFragments = SaturatedAdd(p.RuneFragments, count);
    Events::OnRuneFragmentsChange.Invoke();
    Events::OnRuneFragmentsIncrease.Invoke(count);
}

bool RuneService::ReduceRuneFragments(std::int32_t count) {
    Data::PlayerData& p = GameData::Player();
    // Zero passes the check and still raises both events; a negative count is refused, since
    // subtracting it would add fragments.
    if (count < 0 || p.RuneFragments < count) return false;
    p.RuneFragments -= count;
    Events::OnRuneFragmentsReduce.Invoke(count);
    Events::OnRuneFragmentsChange.Invoke();
    return true;
}

void RuneService::IncreaseOriginalRunes(std::int32_t count) {
    Data::PlayerData& p = GameData::Player();
    p.OriginalRunes = SaturatedAdd(p.OriginalRunes, count);
    Events::OnOriginalRunesChange.Invoke();
    Events::OnOriginalRunesIncrease.Invoke(count);
}

bool RuneService::ReduceOriginalRunes(std::int32_t count) {
    Data::PlayerData& p = GameData::Player();
    if (count < 0 || p.OriginalRunes < count) return false;
    p.OriginalRunes -= count;
    Events::OnOriginalRunesReduce.Invoke(count);
    Events::OnOriginalRunesChange.Invoke();
    return true;
}

void RuneService::InitPartRunes() {
    Data::PlayerData& p = GameData::Player();
    // Only an empty map is filled; one with even a single entry is left as it is.
    if (p.PartRunes.empty()) p.PartRunes = Data::DataUtil::InitPartRunes();
}

}  // namespace Service
