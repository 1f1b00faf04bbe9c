/*
 * Fills a caption and value pair, either from code or from layout attributes. Both routes use the
 * same setters, which store the string and update the element together.
 */
#include "UI/Library/InfoText.h"

#include "UI/Library/PopupSupport.h"
#include "engine/ui/Attributes.h"

namespace Tolvane::UI::Library {

InfoText::InfoText() : CustomVisualElement(kTemplate) {
    infoLabel = &detail::Part<engine::ui::Label>(*container, "InfoLabel", kTemplate);
    infoValue = &detail::Part<engine::ui::Label>(*container, "InfoValue", kTemplate);
}

void InfoText::SetLabelText(std::string_view text) {
    labelText = text;
    infoLabel->SetText(text);
}

void InfoText::SetValueText(std::string_view text) {
    valueText = text;
    infoValue->SetText(text);
}

void InfoText::SetValueControlName(std::string_view name) {
    valueControlName = name;
    infoValue->SetName(std::string(name));
}

void InfoText::ApplyAttributes(const engine::ui::Attributes& a) {
    SetLabelText(a.GetString("label-text"));
    SetValueText(a.GetString("value-text"));
    // Without this attribute the value label keeps the template's name "InfoValue", which the
    // constructor searched for.
    if (a.Has("value-control-name")) SetValueControlName(a.GetString("value-control-name"));
}

}  // namespace Tolvane::UI::Library
