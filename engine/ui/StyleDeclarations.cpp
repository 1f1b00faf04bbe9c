/*
 * Turns the text of a declaration list into StyleDeclaration entries in one pass from left to
 * right. Custom properties go into the scope with their own references already expanded; other
 * declarations are expanded and handed to AddDeclaration. A variable thus has to be defined before
 * the declaration that reads it, and redefining it later leaves earlier results as they were.
 */
#include "engine/core/Text.h"
#include "engine/ui/StyleParsing.h"

// Declaration lists ("width: 50%; color: var(--gold)") and the custom properties they define and read.
// Each sheet keeps its own, so a palette reaches only the sheets and documents that use it.
namespace engine::ui {
namespace css {

const std::string* VariableScope::Find(std::string_view name) const {
    // The list's own definitions hide outer ones of the same name; outer may be null.
    if (auto it = own.find(name); it != own.end()) return &it->second;
    if (outer)
        if (auto it = outer->find(name); it != outer->end()) return &it->second;
    return nullptr;
}

namespace {

// A value that names itself twice doubles with every redefinition; bound what one value may grow to.
constexpr std::size_t kMaxSubstitutedBytes = 4096;
// References to empty values add no bytes, so their count needs its own bound.
constexpr int kMaxReferencesPerValue = 64;

// Inserted text isn't scanned again, so a variable that names itself can't loop. With --a holding
// 4px, "var(--a) var(--b, 2px)" becomes "4px 2px" if --b is undefined.
std::string SubstituteVariables(std::string_view value, const VariableScope& scope) {
    std::string out;
    std::size_t pos = 0;
    int references = 0;
    while (true) {
        const auto at = value.find("var(", pos);
        if (at == std::string_view::npos) break;
        out.append(value.substr(pos, at - pos));
        const auto close = value.find(')', at);
        if (close == std::string_view::npos) Fail("unclosed var()", value);
        auto inner = value.substr(at + 4, close - at - 4);
        std::string_view fallback;
        if (auto comma = inner.find(','); comma != std::string_view::npos) {
            fallback = Trim(inner.substr(comma + 1));
            inner = inner.substr(0, comma);
        }
        inner = Trim(inner);
        if (++references > kMaxReferencesPerValue) Fail("too many var() references", value.substr(0, 80));
        if (const std::string* found = scope.Find(inner))
            out += *found;
        else if (!fallback.empty())
            out += fallback;
        else
            Fail("undefined variable", inner);
        pos = close + 1;
        if (out.size() > kMaxSubstitutedBytes) Fail("var() expands too far", value.substr(0, 80));
    }
    out.append(value.substr(pos));
    if (out.size() > kMaxSubstitutedBytes) Fail("var() expands too far", value.substr(0, 80));
    return out;
}

}  // namespace

void ParseDeclarationsInto(std::vector<StyleDeclaration>& out, std::string_view text, VariableScope& scope) {
    for (auto decl : Split(text, ';')) {
        if (decl.empty()) continue;
        const auto colon = decl.find(':');
        if (colon == std::string_view::npos) Fail("expected 'name: value'", decl);
        auto name = Trim(decl.substr(0, colon));
        auto value = Trim(decl.substr(colon + 1));
        // 10 is the length of "!important"; the mark is dropped and gives no priority.
        if (value.ends_with("!important")) value = Trim(value.substr(0, value.size() - 10));
        if (name.starts_with("--")) {
            // The value is expanded before it is stored, so --x: var(--x) 1px reads the previous
            // --x.
            scope.own.insert_or_assign(std::string(name), SubstituteVariables(value, scope));
            continue;
        }
        if (value.find("var(") != std::string_view::npos) {
            const std::string resolved = SubstituteVariables(value, scope);
            AddDeclaration(out, name, resolved);
        } else {
            AddDeclaration(out, name, value);
        }
    }
}

}  // namespace css

std::vector<StyleDeclaration> ParseDeclarations(std::string_view text, const StyleVariables* variables) {
    std::vector<StyleDeclaration> out;
    // Definitions made in this text live in own and vanish on return; the caller's variables stay
    // unchanged.
    css::VariableScope scope{variables, {}};
    css::ParseDeclarationsInto(out, css::StripComments(text), scope);
    return out;
}

}  // namespace engine::ui
