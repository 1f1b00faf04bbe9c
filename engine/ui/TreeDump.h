#pragma once

#include <string>

#include "engine/ui/Element.h"

namespace engine::ui {

// The tree under e as indented lines "Type #Name .class [x,y wxh]" with hidden, not displayed
// and disabled marks: for test failures and debugging screens.
std::string DumpTree(const Element& e);

}  // namespace engine::ui
