#pragma once

#include <memory>

#include "engine/ui/StyleSheet.h"

namespace engine::ui {

// The toolkit's own rules: the inner structure of its controls. Every panel starts with it, so
// game sheets override any of it.
std::shared_ptr<const StyleSheet> DefaultStyleSheet();

}  // namespace engine::ui
