#pragma once

#include <string_view>

#include "engine/ui/Element.h"
#include "engine/ui/TemplateContainer.h"

namespace Tolvane::UI::Library::Base {

// A full-screen popup widget: the element itself ("<Class>Parent") and its template instance
// ("<Class>Container") both cover the screen and let taps through outside the template's own
// elements. Subclasses pass their class name, which is also their template's name.
class AbsolutePositionVisualElement : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"AbsolutePositionVisualElement", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    virtual std::string_view visualTreeAssetPath() const = 0;

    // Takes no pointer events itself, absolute, pinned to all four edges of its parent.
    static void SetFullScreen(engine::ui::Element& element);

    engine::ui::Element& ParentContainer() const { return *parentContainer; }
    engine::ui::TemplateContainer& Container() const { return *container; }

    // The widget as a whole; visibility keeps its place.
    void ShowWidget() { parentContainer->SetVisible(true); }
    void HideWidget() { parentContainer->SetVisible(false); }
    // Whether the widget is set to show (styles resolved or not).
    bool IsShown() const;

protected:
    explicit AbsolutePositionVisualElement(std::string_view templateName);

    engine::ui::Element* parentContainer = nullptr;
    engine::ui::TemplateContainer* container = nullptr;
};

}  // namespace Tolvane::UI::Library::Base
