/*
 * Builds a check box from a box with a nested mark and a caption, and mirrors its boolean value
 * into the checked pseudo state. The parts are excluded from picking, which leaves the toggle
 * itself as the pointer target.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

Toggle::Toggle() {
    AddClass("ui-toggle");
    auto box = std::make_unique<Element>();
    box->AddClass("ui-toggle__box");
    box->SetPickingMode(PickingMode::Ignore);
    auto mark = std::make_unique<Element>();
    mark->AddClass("ui-toggle__checkmark");
    mark->SetPickingMode(PickingMode::Ignore);
    checkmark_ = box->AddDirect(std::move(mark));
    AddDirect(std::move(box));
    auto label = std::make_unique<Label>();
    label->AddClass("ui-toggle__label");
    label->SetPickingMode(PickingMode::Ignore);
    label_ = AddDirect(std::move(label));
}

void Toggle::ApplyAttributes(const Attributes& a) {
    if (auto t = a.Get("text")) SetText(*t);
    if (auto t = a.Get("label")) SetText(*t);
    // The current value is the fallback, so attributes without "value" keep the state.
    SetValueWithoutNotify(a.GetBool("value", Value()));
}

void Toggle::OnPointerUp(PointerEvent&, bool inside) {
    if (inside && EnabledInHierarchy()) OnTap();
}

void Toggle::OnValueChanged() {
    SetPseudoState(kChecked, Value());
}

}  // namespace engine::ui
