/*
 * Turns XML layouts into element trees in two stages. Parsing copies the XML into plain nodes,
 * which can be cached by name; each instantiation then walks those nodes and makes new elements,
 * loading a placed template only when the walk reaches it. Custom properties travel down the walk
 * as a StyleVariables scope, so an inline style is resolved while its element is being built.
 * Errors in the XML or in a node's attributes are rethrown with the source name in front.
 */
#include "engine/ui/Template.h"

#include <pugixml.hpp>

#include <map>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "engine/ui/ElementFactory.h"

namespace engine::ui {
namespace {

// Cuts at the last colon: "ui:Label" gives "Label", and a name without one comes back whole. The
// result is a view into the caller's characters, so copy it to keep it.
std::string_view LocalName(std::string_view tag) {
    if (auto colon = tag.rfind(':'); colon != std::string_view::npos) tag = tag.substr(colon + 1);
    return tag;
}

// Deeper than any screen needs; past it the reader (and every walk over the tree) would risk the stack.
constexpr int kMaxDepth = 64;

Template::Node ReadNode(const pugi::xml_node& xml, int depth) {
    if (depth > kMaxDepth)
        throw std::runtime_error("elements nested deeper than " + std::to_string(kMaxDepth) + " at <" +
                                 std::string(xml.name()) + ">");
    Template::Node node;
    node.type = std::string(LocalName(xml.name()));
    std::vector<std::pair<std::string, std::string>> attrs;
    for (auto a : xml.attributes()) {
        const std::string_view n = a.name();
        // Tested on the raw name, because stripping the prefix first would turn "xmlns:ui" into an
        // attribute called "ui".
        if (n.starts_with("xmlns")) continue;
        attrs.emplace_back(std::string(LocalName(n)), a.value());
    }
    node.attributes = Attributes(std::move(attrs));
    for (auto child : xml.children()) {
        if (child.type() != pugi::node_element) continue;
        if (LocalName(child.name()) == "Style") {
            const char* src = child.attribute("src").value();
            // pugixml gives an empty string for a missing attribute, so path is read when src is
            // absent or empty.
            if (!*src) src = child.attribute("path").value();
            node.styleSheets.emplace_back(src);
            continue;
        }
        node.children.push_back(ReadNode(child, depth + 1));
    }
    return node;
}

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

// outer, then the custom properties of the named sheets.
StyleVariables WithSheets(const StyleVariables& outer, const std::vector<std::string>& sheets) {
    StyleVariables scope = outer;
    // Sheets are applied in list order and overwrite, so the last one to define a property wins,
    // also over outer.
    for (const auto& name : sheets)
        for (const auto& [key, value] : StyleSheet::Load(name)->Variables())
            scope.insert_or_assign(key, value);
    return scope;
}

}  // namespace

void ApplyPlainAttributes(Element& e, const Attributes& a, const StyleVariables* variables) {
    if (auto name = a.Get("name")) e.SetName(std::string(*name));
    if (auto cls = a.Get("class")) {
        std::string_view rest = *cls;
        while (!rest.empty()) {
            const auto space = rest.find_first_of(" \t\n");
            const auto word = rest.substr(0, space);
            // Two separators in a row give an empty word, which is skipped: "a", two spaces, "b"
            // adds just a and b.
            if (!word.empty()) e.AddClass(word);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
    }
    if (auto style = a.Get("style")) {
        for (auto& d : ParseDeclarations(*style, variables))
            e.Style().Set(d.property, std::move(d.value));
    }
    if (auto mode = a.Get("picking-mode")) {
        if (*mode == "Ignore" || *mode == "ignore")
            e.SetPickingMode(PickingMode::Ignore);
        else if (*mode == "Position" || *mode == "position")
            e.SetPickingMode(PickingMode::Position);
        else
            throw std::runtime_error("bad picking-mode '" + std::string(*mode) + "'");
    }
    // Touched only when the attribute is present, so an element that its constructor made
    // focusable, as TextField does, stays so.
    if (a.Has("focusable")) e.SetFocusable(a.GetBool("focusable", false));
}

std::shared_ptr<const Template> Template::Parse(std::string_view xml, std::string_view sourceName) {
    pugi::xml_document doc;
    auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result)
        throw std::runtime_error(std::string(sourceName) + ": " + result.description() + " at offset " +
                                 std::to_string(result.offset));
    auto root = doc.document_element();
    auto t = std::make_shared<Template>();
    t->source_ = std::string(sourceName);
    Node top;
    try {
        top = ReadNode(root, 0);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(sourceName) + ": " + e.what());
    }
    // The root element is only a wrapper: its sheets and children become the template's, while its
    // tag and attributes are dropped.
    t->styleSheets_ = std::move(top.styleSheets);
    t->nodes_ = std::move(top.children);
    return t;
}

std::shared_ptr<const Template> Template::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "ui/" + std::string(name);
    if (!path.ends_with(".xml")) path += ".xml";
    auto t = Parse(Resources::ReadText(path), path);
    // Reached only if Parse succeeded, so a failed load is tried again next time. The key is the
    // name as given: "A" and "A.xml" read one file but make two entries.
    cache.emplace(std::string(name), t);
    return t;
}

void Template::ClearCache() {
    Cache().clear();
}

std::unique_ptr<TemplateContainer> Template::Instantiate() const {
    auto root = std::make_unique<TemplateContainer>();
    CloneInto(*root);
    return root;
}

void Template::CloneInto(Element& target) const {
    // Starts from an empty scope, so inline styles here don't see custom properties from sheets
    // already on target or its ancestors.
    CloneInto(target, StyleVariables{});
}

void Template::CloneInto(Element& target, const StyleVariables& outer) const {
    for (const auto& s : styleSheets_)
        target.AddStyleSheet(s);
    const StyleVariables scope = styleSheets_.empty() ? StyleVariables{} : WithSheets(outer, styleSheets_);
    // Without top-level sheets the outer scope is passed on by reference and nothing is copied.
    const StyleVariables& inside = styleSheets_.empty() ? outer : scope;
    // Elements are added as they are built; if a later one throws, target keeps the sheets and the
    // earlier elements.
    for (const auto& n : nodes_)
        target.Add(Build(n, inside));
}

std::unique_ptr<Element> Template::Build(const Node& node, const StyleVariables& outer) const {
    // Instances count too: a template that (through others) instances itself would never end.
    static thread_local int depth = 0;
    // The destructor gives the level back on a throw too. The counter spans all templates on the
    // thread, so one whose first element instances itself nests 64 builds and throws on the 65th.
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    if (depth > kMaxDepth)
        throw std::runtime_error(source_ + ": elements and instances nested deeper than " +
                                 std::to_string(kMaxDepth));
    std::unique_ptr<Element> e;
    const Template* inner = nullptr;
    // Keeps the placed template alive through this build, even if the cache is cleared meanwhile.
    std::shared_ptr<const Template> innerRef;
    if (node.type == "Instance" || node.type == "TemplateInstance") {
        const auto name = node.attributes.GetString("template");
        if (name.empty()) throw std::runtime_error(source_ + ": <Instance> without a template");
        innerRef = Load(name);
        inner = innerRef.get();
        e = std::make_unique<TemplateContainer>();
    } else {
        e = ElementFactory::Make(node.type);
        if (!e) throw std::runtime_error(source_ + ": unknown element type '" + node.type + "'");
    }
    // The element's own sheets (and a placed template's) apply to it too.
    StyleVariables scope;
    const bool ownSheets = !node.styleSheets.empty() || (inner && !inner->styleSheets_.empty());
    if (ownSheets) {
        // The placed template's sheets go in first and the node's own second. If both define a
        // property, this element's inline style reads the node's value.
        scope = inner ? WithSheets(outer, inner->styleSheets_) : outer;
        scope = WithSheets(scope, node.styleSheets);
    }
    const StyleVariables& here = ownSheets ? scope : outer;
    try {
        ApplyPlainAttributes(*e, node.attributes, &here);
        e->ApplyAttributes(node.attributes);
    } catch (const std::runtime_error& err) {
        // Children and placed content are built outside this try, so an error deep in the tree
        // isn't prefixed again by each ancestor.
        throw std::runtime_error(source_ + ": <" + node.type + ">: " + err.what());
    }
    // Template content goes in before the node's children, so elements written inside an Instance
    // follow it.
    if (inner) inner->CloneInto(*e, here);
    for (const auto& s : node.styleSheets)
        e->AddStyleSheet(s);
    for (const auto& c : node.children)
        e->Add(Build(c, here));
    return e;
}

}  // namespace engine::ui
