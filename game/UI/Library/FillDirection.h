#pragma once

#include <cstdint>

namespace Tolvane::UI::Library {

enum class FillDirection : std::int32_t { Clockwise = 0, AntiClockwise = 1 };

}  // namespace Tolvane::UI::Library
