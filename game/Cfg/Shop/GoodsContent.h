/*
 * Numbers what a shop offer can contain and pairs each value with its name; Goods stores one
 * beside its GoodsType and GoodsValue.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Shop {

enum class GoodsContent : std::int32_t {
    Money = 1,
    Diamond = 2,
    SoulStorage = 3,
    Runes = 4,
    RuneFragments = 5,
    // The values jump from 5 to 20, so they cannot serve as indexes into Members.
    DoubleMoney = 20,
    TapAttackNoEnergy = 21,
    SkillNoEnergy = 22,
};

}  // namespace Cfg::Shop

template <>
struct Cfg::EnumInfo<Cfg::Shop::GoodsContent> {
    using E = Cfg::Shop::GoodsContent;
    static constexpr std::array<EnumMember<E>, 8> Members{{
        {E::Money, "Money"},
        {E::Diamond, "Diamond"},
        {E::SoulStorage, "SoulStorage"},
        {E::Runes, "Runes"},
        {E::RuneFragments, "RuneFragments"},
        {E::DoubleMoney, "DoubleMoney"},
        {E::TapAttackNoEnergy, "TapAttackNoEnergy"},
        {E::SkillNoEnergy, "SkillNoEnergy"},
    }};
};
