#pragma once

#include "Cfg/EnumInfo.h"

namespace Enums {

// The enemy animator's triggers; the trigger is the member's name.
enum class EnemyAnimation : std::int32_t {
    Death = 0,
    TakeHit = 1,
};

}  // namespace Enums

template <>
struct Cfg::EnumInfo<Enums::EnemyAnimation> {
    using E = Enums::EnemyAnimation;
    static constexpr std::array<EnumMember<E>, 2> Members{{
        {E::Death, "Death"},
        {E::TakeHit, "TakeHit"},
    }};
};
