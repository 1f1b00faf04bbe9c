#pragma once

#include <cstdint>
#include <string>

#include "Cfg/EnumInfo.h"

namespace Enums::UI {

// The HUD bars; a bar's element name is its value's name.
enum class BarNameEnum : std::int32_t {
    Energy = 0,
    Exp = 1,
};

}  // namespace Enums::UI

template <>
struct Cfg::EnumInfo<Enums::UI::BarNameEnum> {
    using E = Enums::UI::BarNameEnum;
    static constexpr std::array<EnumMember<E>, 2> Members{{
        {E::Energy, "Energy"},
        {E::Exp, "Exp"},
    }};
};

namespace Enums::UI {

// The member's name, or the number for a value outside the enumeration.
inline std::string ToString(BarNameEnum value) {
    return Cfg::EnumNameOrNumber(value);
}

}  // namespace Enums::UI
