/*
 * Defines the two directions with fixed integer values and a table that pairs them with their
 * names.
 */
#pragma once

#include <cstdint>

#include "Cfg/EnumInfo.h"

namespace Tolvane::UI::Library {

enum class FillDirection : std::int32_t { Clockwise = 0, AntiClockwise = 1 };

}  // namespace Tolvane::UI::Library

template <>
struct Cfg::EnumInfo<Tolvane::UI::Library::FillDirection> {
    using E = Tolvane::UI::Library::FillDirection;
    // A new enumerator needs an entry here and a larger array size.
    static constexpr std::array<EnumMember<E>, 2> Members{{
        {E::Clockwise, "Clockwise"},
        {E::AntiClockwise, "AntiClockwise"},
    }};
};
