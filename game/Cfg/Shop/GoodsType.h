/*
 * Splits shop offers into items and buffs, numbered from 1, with a name for each.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Shop {

enum class GoodsType : std::int32_t {
    Item = 1,
    Buff = 2,
};

}  // namespace Cfg::Shop

template <>
struct Cfg::EnumInfo<Cfg::Shop::GoodsType> {
    using E = Cfg::Shop::GoodsType;
    static constexpr std::array<EnumMember<E>, 2> Members{{
        {E::Item, "Item"},
        {E::Buff, "Buff"},
    }};
};
