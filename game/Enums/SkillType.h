/*
 * Sorts skills into three kinds and lists the kinds' names for Cfg::EnumInfo.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Enums {

enum class SkillType : std::int32_t {
    Damage = 0,
    AffixBuff = 1,
    GoodsBuff = 2,
};

}  // namespace Enums

template <>
struct Cfg::EnumInfo<Enums::SkillType> {
    using E = Enums::SkillType;
    // The array size must grow with each added row.
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::Damage, "Damage"},
        {E::AffixBuff, "AffixBuff"},
        {E::GoodsBuff, "GoodsBuff"},
    }};
};
