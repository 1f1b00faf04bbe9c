#pragma once

#include "engine/ui/Element.h"

namespace Tolvane::UI::Library {

// A container that keeps its content inside the screen's safe area, by margins renewed on every
// geometry change.
class SafeArea : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"SafeArea", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    SafeArea();

private:
    void OnGeometryChanged();
};

}  // namespace Tolvane::UI::Library
