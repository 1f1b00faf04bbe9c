#pragma once

#include "engine/ui/Element.h"

namespace Tolvane::UI::Library {

// The notification badge: hidden (keeping its place) until its red-dot node counts above 0.
class RedDot : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"RedDot", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    RedDot();
    // The listener a screen registers for its red-dot node.
    void ValueChange(int val) { SetVisible(val > 0); }
};

}  // namespace Tolvane::UI::Library
