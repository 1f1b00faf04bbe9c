/*
 * Turns type names from layout templates into new elements through one table, shared by the whole
 * process, that maps a name to a function making the element. The table starts with the toolkit's
 * own types; Register adds or replaces entries, while Make and IsRegistered try the full name
 * first and then the part after its last dot.
 */
#include "engine/ui/ElementFactory.h"

#include <unordered_map>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RadioButtonGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/TextField.h"

namespace engine::ui {
namespace {

// A local static is built on the first call, so Register also works during static initialization,
// whatever order that runs in.
std::unordered_map<std::string, ElementFactory::Create>& Registry() {
    static std::unordered_map<std::string, ElementFactory::Create> registry = [] {
        std::unordered_map<std::string, ElementFactory::Create> r;
        auto add = [&r]<typename T>(const char* name) { r[name] = [] { return std::make_unique<T>(); }; };
        add.operator()<Element>("Element");
        add.operator()<Label>("Label");
        add.operator()<Button>("Button");
        add.operator()<Toggle>("Toggle");
        add.operator()<RadioButton>("RadioButton");
        add.operator()<RadioButtonGroup>("RadioButtonGroup");
        add.operator()<Slider>("Slider");
        add.operator()<Scroller>("Scroller");
        add.operator()<ScrollView>("ScrollView");
        add.operator()<ProgressBar>("ProgressBar");
        add.operator()<TextField>("TextField");
        add.operator()<TemplateContainer>("TemplateContainer");
        add.operator()<Image>("Image");
        return r;
    }();
    return registry;
}

}  // namespace

void ElementFactory::Register(std::string typeName, Create create) {
    auto& r = Registry();
    // Documents may also use the short name, unless another type has it.
    if (auto dot = typeName.rfind('.'); dot != std::string::npos)
        r.try_emplace(typeName.substr(dot + 1), create);
    // Unlike the short name, the full name replaces an earlier entry. Registering "Game.Label"
    // thus leaves "Label" with the toolkit's type. The moves come last because the short entry
    // still reads typeName and copies create.
    r[std::move(typeName)] = std::move(create);
}

std::unique_ptr<Element> ElementFactory::Make(std::string_view typeName) {
    auto& r = Registry();
    auto it = r.find(std::string(typeName));
    if (it == r.end()) {
        if (auto dot = typeName.rfind('.'); dot != std::string_view::npos)
            it = r.find(std::string(typeName.substr(dot + 1)));
    }
    return it == r.end() ? nullptr : it->second();
}

bool ElementFactory::IsRegistered(std::string_view typeName) {
    auto& r = Registry();
    if (r.contains(std::string(typeName))) return true;
    if (auto dot = typeName.rfind('.'); dot != std::string_view::npos)
        return r.contains(std::string(typeName.substr(dot + 1)));
    return false;
}

}  // namespace engine::ui
