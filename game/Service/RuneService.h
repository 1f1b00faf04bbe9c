#pragma once

#include <cstdint>
#include <map>

#include "Cfg/Equips/EquipPart.h"
#include "Service/Model/ServiceResult.h"

namespace Service {

// The three rune counters of the player: fragments are crafted into original runes, identifying
// puts an original rune on a random part, and diamonds move part runes from the other parts onto one.
class RuneService {
public:
    using PartCounts = std::map<Cfg::Equips::EquipPart, std::int32_t>;

    static constexpr const char* NotEnoughFragments = "符文碎片不足";
    static constexpr const char* NotEnoughOriginalRunes = "原始符文不足";
    static constexpr const char* NotEnoughDiamond = "钻石数量不足";
    // {0}: the count asked for.
    static constexpr const char* NotEnoughPartRunes = "其他部位的装备符文石总数不足{0}枚";
    static constexpr const char* InvalidCount = "数量无效";

    static Model::ServiceResult<> CraftingRunes(std::int32_t count);
    // The parts that got runes and how many.
    static Model::ServiceResult<PartCounts> IdentifyRunes(std::int32_t count);
    // The parts the runes were taken from and how many.
    static Model::ServiceResult<PartCounts> TransferInPartRunes(Cfg::Equips::EquipPart target,
                                                                std::int32_t count);

    static void IncreaseRuneFragments(std::int32_t count);
    static bool ReduceRuneFragments(std::int32_t count);
    static void IncreaseOriginalRunes(std::int32_t count);
    static bool ReduceOriginalRunes(std::int32_t count);
    static void InitPartRunes();
};

}  // namespace Service
