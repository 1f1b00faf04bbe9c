#pragma once

#include <string_view>

#include "Enums/UI/BarNameEnum.h"
#include "Misc/BFN.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// The HUD's energy or experience bar with a "current/max" caption, built from the template
// "DataBar" (fill "DataBar", caption "DataBarText").
class DataBar : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"DataBar", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    static constexpr std::string_view energyBarUss = "dataBar__bar-energy";
    static constexpr std::string_view expBarUss = "dataBar__bar-exp";

    DataBar();

    ::Enums::UI::BarNameEnum DataType() const { return dataType; }
    // Names the bar and gives its fill the kind's class; throws std::out_of_range for other values.
    void SetDataType(::Enums::UI::BarNameEnum value);
    bool ShowTypeName() const { return showTypeName; }
    void SetShowTypeName(bool show) { showTypeName = show; }

    void SetProgress(float current, float max);
    void SetProgress(const ::BFN& current, const ::BFN& max);
    void SetProgress(float fraction, std::string_view currentText, std::string_view maxText);

    engine::ui::Element& BarUI() const { return *barUI; }
    engine::ui::Label& BarText() const { return *barText; }

    // "data-type" (default Energy), "show-type-name" (default false).
    void ApplyAttributes(const engine::ui::Attributes& a) override;

private:
    engine::ui::Element* barUI = nullptr;
    engine::ui::Label* barText = nullptr;
    ::Enums::UI::BarNameEnum dataType = ::Enums::UI::BarNameEnum::Energy;
    bool showTypeName = false;
};

}  // namespace Tolvane::UI::Library
