#pragma once

#include "Enums/UI/LabelNameEnum.h"
#include "UI/Library/LabelEx.h"

namespace Tolvane::UI::Library {

// A LabelEx bound to one HUD value: named after the value, with the value's icon as prefix. The
// HUD writes the middle text.
class DataLabel : public LabelEx {
public:
    static inline const engine::ui::TypeInfo kType{"DataLabel", &LabelEx::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    ::Enums::UI::LabelNameEnum DataType() const { return dataType; }
    void SetDataType(::Enums::UI::LabelNameEnum value);

    // "data-type" only (default DamageLabel); applied after the name, so it renames the label.
    void ApplyAttributes(const engine::ui::Attributes& a) override;

private:
    ::Enums::UI::LabelNameEnum dataType = ::Enums::UI::LabelNameEnum::DamageLabel;
};

}  // namespace Tolvane::UI::Library
