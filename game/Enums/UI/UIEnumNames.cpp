/*
 * Turns HUD label and bar values into the text used as their element names.
 */
#include "Enums/UI/BarNameEnum.h"
#include "Enums/UI/LabelNameEnum.h"

#include <array>
#include <string_view>

namespace Enums::UI {

std::string ToString(LabelNameEnum value) {
    // Indexed by the enum's number, so the order must match: 2 gives "SoulLabel", while 9 is past
    // the end and gives "9".
    static constexpr std::array<std::string_view, 9> kNames = {
        "MoneyLabel",      "DamageLabel", "SoulLabel",          "SoulStorageLabel", "DiamondLabel",
        "SkillPointLabel", "LvLabel",     "RuneFragmentsLabel", "RunesLabel"};
    const auto i = static_cast<std::int32_t>(value);
    if (i >= 0 && i < static_cast<std::int32_t>(kNames.size())) return std::string(kNames[i]);
    return std::to_string(i);
}

std::string ToString(BarNameEnum value) {
    switch (value) {
        case BarNameEnum::Energy:
            return "Energy";
        case BarNameEnum::Exp:
            return "Exp";
    }
    // Reached only by values without a case, such as a cast 5.
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Enums::UI
