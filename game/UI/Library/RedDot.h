#pragma once

#include "Core/RedDot/RedDotTreeNode.h"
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
    // ValueChange as a node listener that lapses with the badge.
    Core::RedDot::RedDotTreeNode::Listener Listener() {
        Core::RedDot::RedDotTreeNode::Listener listener(this, &RedDot::ValueChange);
        listener.BoundTo(LifeToken());
        return listener;
    }
};

}  // namespace Tolvane::UI::Library
