#pragma once

#include "Cfg/EnumInfo.h"

namespace Enums {

// The hero animator's states; the clip is the member's name (the swing clips are Attack1 to AttackN).
enum class PlayerAnimaParam : std::int32_t {
    Idle = 0,
    Run = 1,
    Dash = 2,
    HolyLight = 3,
    Attack = 4,
    SPAttack = 5,
};

}  // namespace Enums

template <>
struct Cfg::EnumInfo<Enums::PlayerAnimaParam> {
    using E = Enums::PlayerAnimaParam;
    static constexpr std::array<EnumMember<E>, 6> Members{{
        {E::Idle, "Idle"},
        {E::Run, "Run"},
        {E::Dash, "Dash"},
        {E::HolyLight, "HolyLight"},
        {E::Attack, "Attack"},
        {E::SPAttack, "SPAttack"},
    }};
};
