#pragma once

#include "Cfg/EnumInfo.h"

namespace Enums {

// The coin looks, also the coin animator's triggers ("SliverCoin" is spelled so in the clips).
enum class CoinAnimation : std::int32_t {
    CopperCoin = 0,
    SliverCoin = 1,
    GoldCoin = 2,
};

}  // namespace Enums

template <>
struct Cfg::EnumInfo<Enums::CoinAnimation> {
    using E = Enums::CoinAnimation;
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::CopperCoin, "CopperCoin"},
        {E::SliverCoin, "SliverCoin"},
        {E::GoldCoin, "GoldCoin"},
    }};
};
