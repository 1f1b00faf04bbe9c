#pragma once

#include "engine/ui/Element.h"

namespace engine::ui {

// The root of an instantiated template. It takes no pointer events itself, so a full-screen
// document lets taps through to the world wherever its own elements don't cover.
class TemplateContainer : public Element {
public:
    static inline const TypeInfo kType{"TemplateContainer", &Element::kType};
    const TypeInfo& Type() const override { return kType; }
    TemplateContainer() { SetPickingMode(PickingMode::Ignore); }
};

}  // namespace engine::ui
