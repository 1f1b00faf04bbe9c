/*
 * Tells ordinary, elite and boss areas apart and lists their names for Cfg::EnumInfo.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Enums {

enum class AreaType : std::int32_t {
    General = 0,
    Elite = 1,
    Boss = 2,
};

}  // namespace Enums

template <>
struct Cfg::EnumInfo<Enums::AreaType> {
    using E = Enums::AreaType;
    // A new value needs a row here and a larger count.
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::General, "General"},
        {E::Elite, "Elite"},
        {E::Boss, "Boss"},
    }};
};
