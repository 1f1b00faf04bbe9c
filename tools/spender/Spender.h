#pragma once

#include <string>
#include <vector>

#include "Misc/BFN.h"

namespace spender {

// How a sensible player spends, for the headless play tool: coins on the affordable equipment upgrade
// that adds the most damage per coin (saving up while every affordable one gives less than a quarter
// of the best), skill points on skill levels, diamonds on heroes, usable souls on artifacts. Every
// purchase goes through the game's own services.
class Spender {
public:
    // Buys whatever is affordable now; one line per purchase, for the timeline.
    std::vector<std::string> Spend();

    // A reincarnation pays once the stored souls would add at least half again to the usable ones
    // and progress has stalled.
    static bool ReincarnationPays(double secondsSinceNewArea);

    static constexpr double kWorthBuyingShare = 0.25;
    // Seconds without a new area after which progress counts as stalled.
    static constexpr double kStalledSeconds = 300;

private:
    struct Option {
        int part = 0;   // EquipPart of a level-up, 0 for an advancement
        int count = 0;  // levels, or the candidate index
        BFN price;
        BFN perCoin;  // effective damage gained per coin
    };
    std::vector<Option> EquipmentOptions() const;
    bool BuyBestEquipment(std::vector<std::string>& out);
    void SpendSkillPoints(std::vector<std::string>& out);
    void SpendDiamonds(std::vector<std::string>& out);
    void SpendSouls(std::vector<std::string>& out);
};

}  // namespace spender
