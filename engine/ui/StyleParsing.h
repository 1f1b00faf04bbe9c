#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/StyleSheet.h"

// The steps of reading CSS text, shared by the files of the style-sheet parser: values, shorthands,
// declaration lists with their custom properties, selectors. Errors are std::runtime_error.
namespace engine::ui::css {

// Splits on sep outside parentheses and quotes; the parts are trimmed.
std::vector<std::string_view> Split(std::string_view s, char sep);
// Splits on blanks outside parentheses.
std::vector<std::string_view> Words(std::string_view s);
[[noreturn]] void Fail(std::string_view what, std::string_view text);

// A number with the unit after it in *unit; without unit, a number alone.
std::optional<float> ParseNumber(std::string_view s, std::string_view* unit = nullptr);
Length ParseLength(std::string_view s);
float ParsePx(std::string_view s);
float ParseSeconds(std::string_view s);
// url("a"), url(a) or "a": the path inside.
std::string_view UrlOrString(std::string_view text);
// One longhand property's value, by the property's row in TOLVANE_STYLE_PROPERTIES.
StyleValue ParseValue(Property p, std::string_view text);

// name: value, a shorthand expanded into its longhands.
void AddDeclaration(std::vector<StyleDeclaration>& out, std::string_view name, std::string_view value);

// The custom properties a declaration list reads: those defined in it so far, then the enclosing ones.
struct VariableScope {
    const StyleVariables* outer = nullptr;
    StyleVariables own;

    const std::string* Find(std::string_view name) const;
};
// "a: b; c: d" into out; "--name: value" defines a custom property in scope.own.
void ParseDeclarationsInto(std::vector<StyleDeclaration>& out, std::string_view text, VariableScope& scope);

Selector ParseSelector(std::string_view text);

// The text with /* comments */ blanked out, line breaks kept so error lines stay right.
std::string StripComments(std::string_view text);

}  // namespace engine::ui::css
