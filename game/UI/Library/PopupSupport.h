#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/Element.h"

namespace Tolvane::UI::Library::detail {

// The named part of a popup's template; a missing part is a packaging error.
template <typename T = engine::ui::Element>
T& Part(engine::ui::Element& under, std::string_view name, std::string_view templateName) {
    if (T* found = under.Q<T>(name)) return *found;
    throw std::runtime_error("ui/" + std::string(templateName) + ".xml lacks \"" + std::string(name) + "\"");
}

void PlayBtnConfirm();
void PlayBtnCancel();

}  // namespace Tolvane::UI::Library::detail
