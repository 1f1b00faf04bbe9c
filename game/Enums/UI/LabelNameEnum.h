#pragma once

#include <cstdint>
#include <string>

#include "Cfg/EnumInfo.h"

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

}  // namespace Enums::UI

template <>
struct Cfg::EnumInfo<Enums::UI::LabelNameEnum> {
    using E = Enums::UI::LabelNameEnum;
    static constexpr std::array<EnumMember<E>, 9> Members{{
        {E::MoneyLabel, "MoneyLabel"},
        {E::DamageLabel, "DamageLabel"},
        {E::SoulLabel, "SoulLabel"},
        {E::SoulStorageLabel, "SoulStorageLabel"},
        {E::DiamondLabel, "DiamondLabel"},
        {E::SkillPointLabel, "SkillPointLabel"},
        {E::LvLabel, "LvLabel"},
        {E::RuneFragmentsLabel, "RuneFragmentsLabel"},
        {E::RunesLabel, "RunesLabel"},
    }};
};

namespace Enums::UI {

// The member's name, or the number for a value outside the enumeration.
inline std::string ToString(LabelNameEnum value) {
    return Cfg::EnumNameOrNumber(value);
}

}  // namespace Enums::UI
