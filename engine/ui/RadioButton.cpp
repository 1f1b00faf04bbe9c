/*
 * Hands a tap to the nearest enclosing RadioButtonGroup, however deeply nested; with no group
 * above it, the button turns itself on.
 */
#include "engine/ui/RadioButton.h"

#include "engine/ui/RadioButtonGroup.h"

namespace engine::ui {

RadioButton::RadioButton() {
    RemoveClass("ui-toggle");
    AddClass("ui-radio-button");
}

void RadioButton::OnTap() {
    for (Element* e = Parent(); e; e = e->Parent()) {
        if (auto* group = dynamic_cast<RadioButtonGroup*>(e)) {
            group->OnButtonChosen(*this);
            return;
        }
    }
    SetValue(true);
}

}  // namespace engine::ui
