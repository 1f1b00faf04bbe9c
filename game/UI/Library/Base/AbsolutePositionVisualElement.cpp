/*
 * Builds a popup's two full-screen layers from a layout template and tells whether the popup is
 * set to show. The constructor attaches the template instance and stretches both layers; showing
 * and hiding later act on the outer one.
 */
#include "UI/Library/Base/AbsolutePositionVisualElement.h"

#include <string>
#include <variant>

#include "engine/ui/Template.h"

namespace Tolvane::UI::Library::Base {

using engine::ui::Length;
using engine::ui::Property;

AbsolutePositionVisualElement::AbsolutePositionVisualElement(std::string_view templateName) {
    auto instance = engine::ui::Template::Load(templateName)->Instantiate();
    instance->SetName(std::string(templateName) + "Container");
    container = AddDirect(std::move(instance));
    // Read after AddDirect, which gives the instance its parent.
    parentContainer = container->Parent();
    parentContainer->SetName(std::string(templateName) + "Parent");
    SetFullScreen(*parentContainer);
    SetFullScreen(*container);
}

void AbsolutePositionVisualElement::SetFullScreen(engine::ui::Element& element) {
    element.SetPickingMode(engine::ui::PickingMode::Ignore);
    auto& style = element.Style();
    style.SetPosition(engine::ui::Position::Absolute);
    style.SetTop(Length::Px(0));
    style.SetLeft(Length::Px(0));
    style.SetBottom(Length::Px(0));
    style.SetRight(Length::Px(0));
}

bool AbsolutePositionVisualElement::IsShown() const {
    const auto* v = parentContainer->Style().Get(Property::Visibility);
    // With no visibility set on the element itself it counts as visible, so a widget never hidden
    // reports true.
    return !v || std::get<int>(*v) == static_cast<int>(engine::ui::Visibility::Visible);
}

}  // namespace Tolvane::UI::Library::Base
