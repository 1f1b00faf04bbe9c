/*
 * Numbers the heroes and pairs each with its name text.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Players {

enum class HeroKey : std::int32_t {
    FireKnight = 0,
    SwiftBlade = 1,
    ElfRanger = 2,
};

}  // namespace Cfg::Players

template <>
struct Cfg::EnumInfo<Cfg::Players::HeroKey> {
    using E = Cfg::Players::HeroKey;
    // The size is written by hand: a new hero needs an entry here and a 4.
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::FireKnight, "FireKnight"},
        {E::SwiftBlade, "SwiftBlade"},
        {E::ElfRanger, "ElfRanger"},
    }};
};
