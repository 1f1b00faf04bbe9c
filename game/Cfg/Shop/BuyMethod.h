/*
 * Numbers the two ways to pay for a shop offer, starting at 1, and names them.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Shop {

enum class BuyMethod : std::int32_t {
    AD = 1,
    Diamond = 2,
};

}  // namespace Cfg::Shop

template <>
struct Cfg::EnumInfo<Cfg::Shop::BuyMethod> {
    using E = Cfg::Shop::BuyMethod;
    static constexpr std::array<EnumMember<E>, 2> Members{{
        {E::AD, "AD"},
        {E::Diamond, "Diamond"},
    }};
};
