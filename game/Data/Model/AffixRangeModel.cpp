/*
 * Builds affix ranges, deriving the rounding from the lower bound alone: a min with two decimal
 * places gives three, whatever max has.
 */
#include "Data/Model/AffixRangeModel.h"

#include "Misc/Utils.h"

namespace Data::Model {

AffixRangeModel::AffixRangeModel(Cfg::Players::PlayerAffix affix, float min, float max)
    : affix_(affix), min_(min), max_(max), decimals_(Utils::GetNumberOfDecimalPlaces(min) + 1) {}

AffixRangeModel::AffixRangeModel(float min, float max)
    : AffixRangeModel(Cfg::Players::PlayerAffix::DamageMultiplier, min, max) {}

}  // namespace Data::Model
