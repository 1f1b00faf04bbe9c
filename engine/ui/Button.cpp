#include "engine/ui/Button.h"

namespace engine::ui {

Button::Button() {
    AddClass("ui-button");
}

void Button::Click() {
    if (!EnabledInHierarchy()) return;
    // Copies: the action may replace itself or destroy this button.
    auto action = clickAction_;
    auto life = LifeToken();
    if (action) action();
    if (!life.expired()) onClick.Emit();
}

void Button::OnPointerUp(PointerEvent&, bool inside) {
    if (inside) Click();
}

}  // namespace engine::ui
