#pragma once

#include "engine/ui/Button.h"

namespace Tolvane::UI::Library {

// A button whose enabled state can be set by the layout attribute "enabled" (default true).
class ButtonEx : public engine::ui::Button {
public:
    static inline const engine::ui::TypeInfo kType{"ButtonEx", &Button::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    bool enabled() const { return EnabledSelf(); }
    void enabled(bool value) { SetEnabled(value); }

    void ApplyAttributes(const engine::ui::Attributes& a) override {
        Button::ApplyAttributes(a);
        SetEnabled(a.GetBool("enabled", true));
    }
};

}  // namespace Tolvane::UI::Library
