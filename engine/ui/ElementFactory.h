#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Element.h"

namespace engine::ui {

// Creates elements by type name for layout templates. The toolkit's own types are registered
// from the start; the game registers its element library under each class's type name.
class ElementFactory {
public:
    using Create = std::function<std::unique_ptr<Element>()>;

    static void Register(std::string typeName, Create create);
    template <typename T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    // Null for an unknown name. A dotted name ("Tolvane.UI.Library.DataLabel") is also looked
    // up by its last segment.
    static std::unique_ptr<Element> Make(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName);
};

}  // namespace engine::ui
