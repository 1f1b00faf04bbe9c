/*
 * Numbers the equipment qualities and lists their names; a value-initialised EquipQuality is 0,
 * which is the real member General.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Equips {

enum class EquipQuality : std::int32_t {
    General = 0,
    Excellent = 1,
    Rare = 2,
};

}  // namespace Cfg::Equips

template <>
struct Cfg::EnumInfo<Cfg::Equips::EquipQuality> {
    using E = Cfg::Equips::EquipQuality;
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {E::General, "General"},
        {E::Excellent, "Excellent"},
        {E::Rare, "Rare"},
    }};
};
