#pragma once

#include <cstdint>
#include <string>

namespace Enums::UI {

// The HUD bars; a bar's element name is its value's name.
enum class BarNameEnum : std::int32_t {
    Energy = 0,
    Exp = 1,
};

// The member's name, or the number for a value outside the enumeration.
std::string ToString(BarNameEnum value);

}  // namespace Enums::UI
