#pragma once

#include <cstdint>

#include "Cfg/Equips/EquipPart.h"
#include "Data/Model/EquipData.h"
#include "Service/Model/ServiceResult.h"

namespace Player {

// The two coin purchases of equipment: levelling a worn piece and advancing a part to one of the
// pending candidates. Both pay exactly the quote the panels wrote on the records; a refusal plays
// the refusal sound, changes nothing and says why.
class EquipmentMethod {
public:
    using Result = Service::Model::ServiceResult<>;

    static constexpr const char* NotEnoughMoney = "金币不足";
    static constexpr const char* PurchaseRunning = "正在购买中";
    static constexpr const char* QuoteMismatch = "价格已变化，请重新确认";
    static constexpr const char* NoSuchCandidate = "没有这件进阶装备";

    // The payment lock: false only while a purchase runs.
    static inline bool canUseMoney = true;

    // Buys count levels of the piece of that part (0: up to its next multiplier level) at its quote.
    static Result EquipLevelUp(Cfg::Equips::EquipPart part, std::int32_t count);
    // Replaces the piece of the candidates' part by candidate index, at the candidate's quote.
    static Result BuyEquip(std::int32_t index);

    // The quotes, as the panels write them: count levels from the piece's level on (0: up to the next
    // multiplier level), and a candidate's price; both with the player's price affixes.
    static void QuoteLevelUp(Data::Model::EquipData& piece, std::int32_t count);
    static void QuoteEnhance(Data::Model::EquipData& candidate);
    // The levels a count of 0 stands for: up to the next multiplier level, at least one.
    static std::int32_t LevelsToNextMultiplier(std::int32_t level);
    // The level-up sound's pitch: 1 at a multiplier level rising towards 1.5 before the next one.
    static float LvUpPitch(std::int32_t level);
};

}  // namespace Player
