/*
 * Declares a caption and value element that remembers what it was given. The setters write a
 * stored string and the matching label together, and the getters read the stored string.
 */
#pragma once

#include <string>
#include <string_view>

#include "UI/Library/CustomVisualElement.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// One statistic: a caption on the left, its value on the right.
class InfoText : public CustomVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"InfoText", &CustomVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "InfoText";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    InfoText();

    const std::string& LabelText() const { return labelText; }
    void SetLabelText(std::string_view text);
    const std::string& ValueText() const { return valueText; }
    void SetValueText(std::string_view text);
    const std::string& ValueControlName() const { return valueControlName; }
    // Renames the value label itself, so a later search by "InfoValue" no longer finds it; use
    // InfoValue() instead.
    void SetValueControlName(std::string_view name);

    engine::ui::Label& InfoLabel() const { return *infoLabel; }
    engine::ui::Label& InfoValue() const { return *infoValue; }

    // "label-text", "value-text", "value-control-name".
    void ApplyAttributes(const engine::ui::Attributes& a) override;

private:
    // Copies of what went through the setters; text written directly through InfoLabel() or
    // InfoValue() does not show up here.
    std::string labelText;
    std::string valueText;
    std::string valueControlName;
    engine::ui::Label* infoLabel;
    engine::ui::Label* infoValue;
};

}  // namespace Tolvane::UI::Library
