/*
 * Instantiates the named layout template, names the instance after it, lets it grow into the free
 * space and attaches it as container.
 */
#include "UI/Library/CustomVisualElement.h"

#include <string>

#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

CustomVisualElement::CustomVisualElement(std::string_view templateName) {
    auto instance = engine::ui::Template::Load(templateName)->Instantiate();
    instance->SetName(std::string(templateName));
    instance->Style().SetFlexGrow(1);
    container = AddDirect(std::move(instance));
}

}  // namespace Tolvane::UI::Library
