/*
 * Offers the two diamond purchases for heroes and the texts they fail with.
 */
#pragma once

#include <string>

#include "Cfg/Players/Hero.h"
#include "Service/Model/ServiceResult.h"

namespace Service {

// Heroes: unlocked and levelled with diamonds.
class HeroService {
public:
    static constexpr const char* NotEnoughDiamondToBuy = "钻石不足，无法解锁英雄";
    static constexpr const char* NotEnoughDiamondToLvUp = "钻石不足，无法升级英雄";
    static constexpr const char* AlreadyOwned = "已拥有该英雄";
    static constexpr const char* NotOwned = "尚未解锁该英雄";

    // A bought hero starts at level 1.
    static Model::ServiceResult<std::string> Buy(const Cfg::Players::Hero& hero);
    // Raises an owned hero by exactly one level.
    static Model::ServiceResult<std::string> LvUp(const Cfg::Players::Hero& hero);
};

}  // namespace Service
