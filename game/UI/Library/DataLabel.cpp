/*
 * Ties a label to one kind of value by giving it that kind's name and prefix. Layout attributes
 * and direct callers both go through SetDataType, which gets the prefix from a fixed mapping of
 * kinds to sprite texts.
 */
#include "UI/Library/DataLabel.h"

#include <string>

#include "UI/Const/SpriteText.h"

namespace Tolvane::UI::Library {

using ::Enums::UI::LabelNameEnum;
using ::UI::Const::SpriteText;

namespace {

std::string PrefixOf(LabelNameEnum value) {
    switch (value) {
        case LabelNameEnum::MoneyLabel:
            return std::string(SpriteText::Money);
        case LabelNameEnum::DamageLabel:
            return std::string(SpriteText::Damage);
        case LabelNameEnum::SoulLabel:
            return std::string(SpriteText::Soul);
        case LabelNameEnum::SoulStorageLabel:
            return std::string(SpriteText::SoulStorage);
        case LabelNameEnum::DiamondLabel:
            return std::string(SpriteText::Diamond);
        case LabelNameEnum::SkillPointLabel:
            return std::string(SpriteText::SkillPoint);
        case LabelNameEnum::LvLabel:
            return std::string(SpriteText::Lv);
        case LabelNameEnum::RuneFragmentsLabel:
            return std::string(SpriteText::RuneFragments);
        case LabelNameEnum::RunesLabel:
            return std::string(SpriteText::Runes);
    }
    // A value without a case shows its number as the prefix instead of failing, so 99 would give
    // "99".
    return std::to_string(static_cast<int>(value));
}

}  // namespace

void DataLabel::SetDataType(LabelNameEnum value) {
    dataType = value;
    // Type, name and prefix change together here, so they always describe the same kind.
    SetName(::Enums::UI::ToString(value));
    SetPrefixText(PrefixOf(value));
}

void DataLabel::ApplyAttributes(const engine::ui::Attributes& a) {
    // Without the attribute the label still gets a name and prefix, those of DamageLabel.
    const int v =
        a.GetEnum("data-type", Cfg::EnumNames<LabelNameEnum>, static_cast<int>(LabelNameEnum::DamageLabel));
    SetDataType(static_cast<LabelNameEnum>(v));
}

}  // namespace Tolvane::UI::Library
