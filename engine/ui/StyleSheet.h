#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Style.h"

namespace engine::ui {

enum PseudoState : std::uint8_t {
    kHover = 1,
    kActive = 2,
    kFocus = 4,
    kChecked = 8,
    kDisabled = 16,
    kRoot = 32,  // the panel's root element
};

struct StyleDeclaration {
    Property property;
    StyleValue value;
};

// One compound selector: Button#Name.a.b:hover
struct CompoundSelector {
    std::string type;  // empty matches any type
    std::string name;
    std::vector<std::string> classes;
    std::uint8_t pseudo = 0;
};

enum class Combinator : std::uint8_t { Descendant, Child };

struct Selector {
    std::vector<CompoundSelector> parts;  // left to right
    std::vector<Combinator> combinators;  // combinators[i] joins parts[i] and parts[i + 1]
    std::uint32_t specificity = 0;        // ids << 16 | classes and pseudo-classes << 8 | types
};

struct StyleRule {
    std::vector<Selector> selectors;
    std::vector<StyleDeclaration> declarations;
};

// Custom properties by name ("--gold" -> "#e8c070"), values already substituted.
using StyleVariables = std::map<std::string, std::string, std::less<>>;

// A parsed style sheet: the CSS subset the screens use. An unknown property or a malformed
// value is an authoring error and fails the parse.
class StyleSheet {
public:
    struct Entry {
        std::uint32_t rule;
        std::uint32_t selector;
    };

    // Throws std::runtime_error naming the source and line on a syntax error. var() reads the custom
    // properties defined earlier in the same sheet or in a sheet it names with @use "Name".
    static StyleSheet Parse(std::string_view text, std::string_view sourceName = "<style>");
    // A sheet from the asset folder: "Common" reads ui/Common.css; cached.
    static std::shared_ptr<const StyleSheet> Load(std::string_view name);
    static void ClearCache();

    const std::vector<StyleRule>& Rules() const { return rules_; }
    // The custom properties this sheet ends with: those it took in with @use, then its own.
    const StyleVariables& Variables() const { return variables_; }

    // Selector entries whose rightmost compound could match an element with these keys.
    const std::vector<Entry>* ByName(std::string_view name) const;
    const std::vector<Entry>* ByClass(std::string_view cls) const;
    const std::vector<Entry>* ByType(std::string_view type) const;
    const std::vector<Entry>& Universal() const { return universal_; }

private:
    void BuildIndex();

    std::vector<StyleRule> rules_;
    StyleVariables variables_;
    std::unordered_map<std::string, std::vector<Entry>> byName_, byClass_, byType_;
    std::vector<Entry> universal_;
};

// Parses "width: 50%; color: #fff" (the inline style attribute of a template); var() reads
// variables (and custom properties defined earlier in text). Throws on a malformed value or
// unknown property.
std::vector<StyleDeclaration> ParseDeclarations(std::string_view text,
                                                const StyleVariables* variables = nullptr);
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine::ui
