/*
 * Numbers the equipment parts and lists their names for lookup. The numbers start at 1, so a
 * value-initialised EquipPart is 0 and names no member: EnumName gives an empty view for it.
 */
#pragma once

#include "Cfg/EnumInfo.h"

namespace Cfg::Equips {

enum class EquipPart : std::int32_t {
    Weapon = 1,
    Helmet = 2,
    Breastplate = 3,
    Belt = 4,
    Pants = 5,
    Shoes = 6,
    Necklace = 7,
    Ring = 8,
};

}  // namespace Cfg::Equips

template <>
struct Cfg::EnumInfo<Cfg::Equips::EquipPart> {
    using E = Cfg::Equips::EquipPart;
    static constexpr std::array<EnumMember<E>, 8> Members{{
        {E::Weapon, "Weapon"},
        {E::Helmet, "Helmet"},
        {E::Breastplate, "Breastplate"},
        {E::Belt, "Belt"},
        {E::Pants, "Pants"},
        {E::Shoes, "Shoes"},
        {E::Necklace, "Necklace"},
        {E::Ring, "Ring"},
    }};
};
