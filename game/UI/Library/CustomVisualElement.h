#pragma once

#include <string_view>

#include "engine/ui/Element.h"
#include "engine/ui/TemplateContainer.h"

namespace Tolvane::UI::Library {

// A list row or HUD item built from the layout template named after its class. C++ cannot call
// the virtual name while constructing, so each subclass passes the same name to this constructor.
class CustomVisualElement : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"CustomVisualElement", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    virtual std::string_view visualTreeAssetPath() const = 0;
    engine::ui::TemplateContainer& Container() const { return *container; }

protected:
    explicit CustomVisualElement(std::string_view templateName);

    engine::ui::TemplateContainer* container = nullptr;
};

}  // namespace Tolvane::UI::Library
