#pragma once

#include <cstdint>

#include "Cfg/Players/PlayerAffix.h"

namespace Data::Model {

// The range an affix may roll in, with the decimals it is rounded to; not saved.
class AffixRangeModel {
public:
    AffixRangeModel(Cfg::Players::PlayerAffix affix, float min, float max);
    // A damage-multiplier range.
    AffixRangeModel(float min, float max);

    Cfg::Players::PlayerAffix Affix() const { return affix_; }
    float Min() const { return min_; }
    float Max() const { return max_; }
    std::int32_t Decimals() const { return decimals_; }

private:
    Cfg::Players::PlayerAffix affix_;
    float min_;
    float max_;
    std::int32_t decimals_;
};

}  // namespace Data::Model
