#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Attributes.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/TemplateContainer.h"

namespace engine::ui {

// A layout document parsed from XML. Tags are element type names (a namespace prefix such
// as "ui:" is ignored); <Style src="Name"/> adds a style sheet to the enclosing element (to
// the instance at the top level); <Instance template="Name"/> places another template.
//
// An inline style's var() reads the custom properties of the sheets attached on its way from the
// instance's top (for a placed <Instance>, from the enclosing document's top) down to the element.
//
// Every element gets, in order: the plain attributes name, class, style, picking-mode and
// focusable; then its own layout attributes (ApplyAttributes); then its document children,
// added to its content container.
class Template {
public:
    // Throws std::runtime_error naming the source on malformed XML.
    static std::shared_ptr<const Template> Parse(std::string_view xml,
                                                 std::string_view sourceName = "<template>");
    // "MessageBox" reads ui/MessageBox.xml; cached.
    static std::shared_ptr<const Template> Load(std::string_view name);
    static void ClearCache();

    // A new instance. Throws std::runtime_error for an unknown element type.
    std::unique_ptr<TemplateContainer> Instantiate() const;
    // Adds the document's elements (and top-level sheets) to target's content container.
    void CloneInto(Element& target) const;
    const std::string& SourceName() const { return source_; }

    struct Node {
        std::string type;
        Attributes attributes;
        std::vector<std::string> styleSheets;
        std::vector<Node> children;
    };

private:
    void CloneInto(Element& target, const StyleVariables& outer) const;
    std::unique_ptr<Element> Build(const Node& node, const StyleVariables& outer) const;

    std::string source_;
    std::vector<std::string> styleSheets_;
    std::vector<Node> nodes_;
};

// The plain attributes every element takes from a template (name, class, style, picking-mode,
// focusable); variables are what var() in the style reads.
void ApplyPlainAttributes(Element& e, const Attributes& a, const StyleVariables* variables = nullptr);

}  // namespace engine::ui
