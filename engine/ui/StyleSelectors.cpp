/*
 * Turns the text of one selector into a Selector. ParseSelector cuts the text into words, reads
 * each word other than '>' with ParseCompound and records how neighbouring compounds are joined.
 * ParseCompound adds to the one specificity total of the whole selector as it goes. Bad text ends
 * in Fail, so a returned Selector has at least one part and exactly one combinator fewer than
 * parts.
 */
#include <cctype>

#include "engine/ui/StyleParsing.h"

// Selectors: compounds (Button#Name.a.b:hover) joined by descendant and child combinators.
namespace engine::ui::css {
namespace {

// Reads an optional type or '*', then any run of #name, .class and :state. Specificity is added
// to, not set: Button#Ok.big:hover adds 1 + 65536 + 256 + 256, while '*' adds nothing.
CompoundSelector ParseCompound(std::string_view s, std::uint32_t& specificity) {
    CompoundSelector c;
    std::size_t i = 0;
    auto ident = [&]() {
        const std::size_t start = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '_'))
            ++i;
        if (i == start) Fail("bad selector", s);
        return std::string(s.substr(start, i - start));
    };
    if (i < s.size() && s[i] == '*') {
        ++i;
    } else if (i < s.size() && s[i] != '#' && s[i] != '.' && s[i] != ':') {
        // Type names may be dotted ("Library.DataLabel"); the last segment is the type.
        const std::size_t start = i;
        // A dot belongs to the type only when an upper-case letter follows. "Library.DataLabel" is
        // read whole and cut to "DataLabel", while "Button.primary" stops at the dot and leaves a
        // class.
        while (i < s.size() && s[i] != '#' && s[i] != ':' &&
               !(s[i] == '.' && (i + 1 >= s.size() || !std::isupper(static_cast<unsigned char>(s[i + 1])))))
            ++i;
        std::string type(s.substr(start, i - start));
        if (auto dot = type.rfind('.'); dot != std::string::npos) type = type.substr(dot + 1);
        c.type = type;
        specificity += 1;
    }
    while (i < s.size()) {
        const char k = s[i++];
        if (k == '#') {
            c.name = ident();
            specificity += 1 << 16;
        } else if (k == '.') {
            c.classes.push_back(ident());
            specificity += 1 << 8;
        } else if (k == ':') {
            // States gather as bits in one mask, and each counts as much as a class.
            const auto p = ident();
            static constexpr std::pair<std::string_view, std::uint8_t> kPseudo[] = {
                {"hover", kHover},     {"active", kActive},     {"focus", kFocus},
                {"checked", kChecked}, {"disabled", kDisabled}, {"root", kRoot}};
            bool found = false;
            for (auto [n, bit] : kPseudo)
                if (n == p) c.pseudo |= bit, found = true;
            if (!found) Fail("unsupported pseudo-class", p);
            specificity += 1 << 8;
        } else {
            Fail("bad selector", s);
        }
    }
    return c;
}

}  // namespace

Selector ParseSelector(std::string_view text) {
    Selector sel;
    std::string normal;
    // Put blanks around '>' so the words split into compounds and combinators.
    for (char c : text) {
        if (c == '>')
            normal += " > ";
        else
            normal += c;
    }
    auto words = Words(normal);
    // Set between a '>' and the compound after it. A '>' at the start, at the end or straight
    // after another one is an error.
    bool child = false;
    for (auto w : words) {
        if (w == ">") {
            if (sel.parts.empty() || child) Fail("bad selector", text);
            child = true;
            continue;
        }
        if (!sel.parts.empty()) sel.combinators.push_back(child ? Combinator::Child : Combinator::Descendant);
        child = false;
        sel.parts.push_back(ParseCompound(w, sel.specificity));
    }
    if (sel.parts.empty() || child) Fail("bad selector", text);
    return sel;
}

}  // namespace engine::ui::css
