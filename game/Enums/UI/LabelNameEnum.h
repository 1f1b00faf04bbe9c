#pragma once

#include <cstdint>
#include <string>

namespace Enums::UI {

// The HUD value labels; a label's element name is its value's name.
enum class LabelNameEnum : std::int32_t {
    MoneyLabel = 0,
    DamageLabel = 1,
    SoulLabel = 2,
    SoulStorageLabel = 3,
    DiamondLabel = 4,
    SkillPointLabel = 5,
    LvLabel = 6,
    RuneFragmentsLabel = 7,
    RunesLabel = 8,
};

// The member's name, or the number for a value outside the enumeration.
std::string ToString(LabelNameEnum value);

}  // namespace Enums::UI
