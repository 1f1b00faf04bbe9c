/*
 * Fixes the numbers of the Access values and the names EnumName finds for them; a
 * value-initialised Access is DefaultOwn.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Common {

enum class Access : std::int32_t {
    DefaultOwn = 0,
    Diamond = 1,
};

}  // namespace Cfg::Common

template <>
struct Cfg::EnumInfo<Cfg::Common::Access> {
    using E = Cfg::Common::Access;
    static constexpr std::array<EnumMember<E>, 2> Members{{
        {E::DefaultOwn, "DefaultOwn"},
        {E::Diamond, "Diamond"},
    }};
};
