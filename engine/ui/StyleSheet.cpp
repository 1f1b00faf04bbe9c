#include "engine/ui/StyleSheet.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/core/Text.h"
#include "engine/resources/Resources.h"

namespace engine::ui {
namespace {

// Splits on sep outside parentheses and quotes.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c == sep) {
            out.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    out.push_back(Trim(s.substr(start)));
    return out;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const char c = i < s.size() ? s[i] : ' ';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        const bool space = depth == 0 && std::isspace(static_cast<unsigned char>(c));
        if (space) {
            if (start != std::string_view::npos) out.push_back(s.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
    }
    return out;
}

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw std::runtime_error(std::string(what) + ": '" + std::string(text) + "'");
}

std::optional<float> ParseNumber(std::string_view s, std::string_view* unit = nullptr) {
    s = Trim(s);
    float v = 0;
    const char* begin = s.data();
    if (!s.empty() && s.front() == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    std::string_view rest(ptr, s.data() + s.size() - ptr);
    if (unit)
        *unit = rest;
    else if (!rest.empty())
        return std::nullopt;
    return v;
}

Length ParseLength(std::string_view s) {
    if (s == "auto" || s == "none") return Length::Auto();
    std::string_view unit;
    auto v = ParseNumber(s, &unit);
    if (!v) Fail("bad length", s);
    if (unit.empty() || unit == "px") return Length::Px(*v);
    if (unit == "%") return Length::Percent(*v);
    Fail("bad length unit", s);
}

float ParsePx(std::string_view s) {
    const Length l = ParseLength(s);
    if (l.unit != Length::Unit::Px) Fail("expected pixels", s);
    return l.value;
}

float ParseSeconds(std::string_view s) {
    std::string_view unit;
    auto v = ParseNumber(s, &unit);
    if (!v) Fail("bad time", s);
    if (unit == "s") return *v;
    if (unit == "ms") return *v / 1000.f;
    if (unit.empty() && *v == 0) return 0;
    Fail("bad time unit", s);
}

float ParseAngle(std::string_view s) {
    std::string_view unit;
    auto v = ParseNumber(s, &unit);
    if (!v) Fail("bad angle", s);
    if (unit == "deg" || unit.empty()) return *v;
    if (unit == "rad") return *v * 57.2957795f;
    if (unit == "turn") return *v * 360.f;
    if (unit == "grad") return *v * 0.9f;
    Fail("bad angle unit", s);
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// url("a"), url(a) or "a": the path inside.
std::string_view UrlOrString(std::string_view text) {
    text = Trim(text);
    if (text.starts_with("url(")) {
        if (!text.ends_with(")")) Fail("bad url", text);
        text = Trim(text.substr(4, text.size() - 5));
    }
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    else if (!text.empty() && (text.front() == '"' || text.front() == '\''))
        Fail("unclosed string", text);
    return text;
}

template <typename E>
using KeywordTable = std::initializer_list<std::pair<std::string_view, E>>;

template <typename E>
int Keyword(std::string_view s, KeywordTable<E> table) {
    for (const auto& [k, v] : table)
        if (k == s) return static_cast<int>(v);
    Fail("unknown keyword", s);
}

StyleValue ParseValue(Property p, std::string_view text) {
    using P = Property;
    switch (p) {
        case P::Width:
        case P::Height:
        case P::MinWidth:
        case P::MinHeight:
        case P::MaxWidth:
        case P::MaxHeight:
        case P::FlexBasis:
        case P::Top:
        case P::Left:
        case P::Right:
        case P::Bottom:
        case P::MarginTop:
        case P::MarginRight:
        case P::MarginBottom:
        case P::MarginLeft:
        case P::PaddingTop:
        case P::PaddingRight:
        case P::PaddingBottom:
        case P::PaddingLeft:
            return ParseLength(text);
        case P::FontSize: {
            const Length l = ParseLength(text);
            if (l.IsAuto()) Fail("bad font size", text);
            if (l.unit == Length::Unit::Percent) return l;
            return l.value;
        }
        case P::BorderTopWidth:
        case P::BorderRightWidth:
        case P::BorderBottomWidth:
        case P::BorderLeftWidth:
        case P::BorderRadius:
        case P::TextOutlineWidth:
            return ParsePx(text);
        case P::FlexGrow:
        case P::FlexShrink:
        case P::Opacity: {
            auto v = ParseNumber(text);
            if (!v) Fail("bad number", text);
            return *v;
        }
        case P::Rotate:
            return ParseAngle(text);
        case P::FlexDirection:
            return Keyword<FlexDirection>(text, {{"column", FlexDirection::Column},
                                                 {"column-reverse", FlexDirection::ColumnReverse},
                                                 {"row", FlexDirection::Row},
                                                 {"row-reverse", FlexDirection::RowReverse}});
        case P::FlexWrap:
            return Keyword<Wrap>(text, {{"nowrap", Wrap::NoWrap}, {"wrap", Wrap::Wrap}});
        case P::JustifyContent:
            return Keyword<Justify>(text, {{"flex-start", Justify::FlexStart},
                                           {"center", Justify::Center},
                                           {"flex-end", Justify::FlexEnd},
                                           {"space-between", Justify::SpaceBetween},
                                           {"space-around", Justify::SpaceAround},
                                           {"space-evenly", Justify::SpaceEvenly}});
        case P::AlignItems:
        case P::AlignSelf:
        case P::AlignContent:
            return Keyword<Align>(text, {{"auto", Align::Auto},
                                         {"flex-start", Align::FlexStart},
                                         {"center", Align::Center},
                                         {"flex-end", Align::FlexEnd},
                                         {"stretch", Align::Stretch}});
        case P::Position:
            return Keyword<Position>(text,
                                     {{"relative", Position::Relative}, {"absolute", Position::Absolute}});
        case P::Visibility:
            return Keyword<Visibility>(text,
                                       {{"visible", Visibility::Visible}, {"hidden", Visibility::Hidden}});
        case P::BackgroundSize:
            return Keyword<BackgroundSize>(text, {{"stretch", BackgroundSize::Stretch},
                                                  {"contain", BackgroundSize::Contain},
                                                  {"cover", BackgroundSize::Cover}});
        case P::Display:
            return Keyword<Display>(text, {{"flex", Display::Flex}, {"none", Display::None}});
        case P::Overflow:
            return Keyword<Overflow>(text, {{"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}});
        case P::FontWeight:
            return Keyword<int>(text, {{"normal", 0}, {"bold", 1}, {"400", 0}, {"700", 1}});
        case P::FontStyle:
            return Keyword<int>(text, {{"normal", 0}, {"italic", 1}});
        case P::TextAlign:
            return Keyword<TextAlign>(
                text,
                {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        case P::VerticalAlign:
            return Keyword<VerticalAlign>(text, {{"top", VerticalAlign::Top},
                                                 {"middle", VerticalAlign::Middle},
                                                 {"bottom", VerticalAlign::Bottom}});
        case P::WhiteSpace:
            return Keyword<WhiteSpace>(text,
                                       {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap}});
        case P::BorderColor:
        case P::BackgroundColor:
        case P::BackgroundTint:
        case P::Color:
        case P::TextOutlineColor: {
            auto c = ParseColor(text);
            if (!c) Fail("bad colour", text);
            return *c;
        }
        case P::BackgroundImage: {
            if (text == "none") return ImageRef{};
            if (!text.starts_with("url(")) Fail("bad image", text);
            ImageRef image;
            image.path = std::string(UrlOrString(text));
            return image;
        }
        case P::Translate: {
            auto w = Words(text);
            if (w.empty() || w.size() > 2) Fail("bad translate", text);
            Translate t;
            t.x = ParseLength(w[0]);
            t.y = w.size() > 1 ? ParseLength(w[1]) : Length::Px(0);
            if (t.x.IsAuto() || t.y.IsAuto()) Fail("bad translate", text);
            return t;
        }
        case P::Scale: {
            if (text == "none") return Scale{};
            auto w = Words(text);
            if (w.empty() || w.size() > 2) Fail("bad scale", text);
            auto x = ParseNumber(w[0]);
            auto y = w.size() > 1 ? ParseNumber(w[1]) : x;
            if (!x || !y) Fail("bad scale", text);
            return Scale{*x, *y};
        }
        case P::TransitionProperty: {
            std::vector<int> list;
            if (text == "none") return list;
            for (auto item : Split(text, ',')) {
                if (item == "all") {
                    list.push_back(kAllProperties);
                } else if (auto prop = PropertyFromName(item)) {
                    list.push_back(static_cast<int>(*prop));
                } else {
                    Fail("unknown transition property", item);
                }
            }
            return list;
        }
        case P::TransitionDuration:
        case P::TransitionDelay: {
            std::vector<float> list;
            for (auto item : Split(text, ','))
                list.push_back(ParseSeconds(item));
            return list;
        }
        case P::TransitionTiming: {
            std::vector<int> list;
            for (auto item : Split(text, ',')) {
                auto e = EasingFromName(item);
                if (!e) Fail("unknown easing", item);
                list.push_back(static_cast<int>(*e));
            }
            return list;
        }
        case P::Count:
            break;
    }
    Fail("unsupported property", PropertyName(p));
}

void AddBox(std::vector<StyleDeclaration>& out, std::string_view text, Property top, bool lengths) {
    auto w = Words(text);
    if (w.empty() || w.size() > 4) Fail("bad box value", text);
    std::string_view v[4];
    v[0] = w[0];
    v[1] = w.size() > 1 ? w[1] : v[0];
    v[2] = w.size() > 2 ? w[2] : v[0];
    v[3] = w.size() > 3 ? w[3] : v[1];
    for (int i = 0; i < 4; ++i) {
        const auto p = static_cast<Property>(static_cast<int>(top) + i);
        StyleDeclaration d{p, 0.f};
        if (lengths)
            d.value = ParseLength(v[i]);
        else
            d.value = ParsePx(v[i]);
        out.push_back(std::move(d));
    }
}

void AddDeclaration(std::vector<StyleDeclaration>& out, std::string_view name, std::string_view value) {
    using P = Property;
    if (name == "margin") return AddBox(out, value, P::MarginTop, true);
    if (name == "padding") return AddBox(out, value, P::PaddingTop, true);
    if (name == "border-width") return AddBox(out, value, P::BorderTopWidth, false);
    if (name == "border") {
        for (auto word : Words(value)) {
            if (auto c = ParseColor(word)) {
                out.push_back({P::BorderColor, *c});
            } else {
                const float w = ParsePx(word);
                for (int i = 0; i < 4; ++i)
                    out.push_back({static_cast<P>(static_cast<int>(P::BorderTopWidth) + i), w});
            }
        }
        return;
    }
    if (name == "border-radius") {
        // One radius for every corner: the first of up to four values is the one drawn.
        const auto w = Words(value);
        if (w.empty() || w.size() > 4) Fail("bad border radius", value);
        return out.push_back({P::BorderRadius, ParsePx(w[0])});
    }
    if (name == "background") {
        if (value.starts_with("url("))
            return out.push_back({P::BackgroundImage, ParseValue(P::BackgroundImage, value)});
        return out.push_back({P::BackgroundColor, ParseValue(P::BackgroundColor, value)});
    }
    if (name == "flex") {
        auto w = Words(value);
        if (value == "none") {
            out.push_back({P::FlexGrow, 0.f});
            out.push_back({P::FlexShrink, 0.f});
            out.push_back({P::FlexBasis, Length::Auto()});
            return;
        }
        if (value == "auto") {
            out.push_back({P::FlexGrow, 1.f});
            out.push_back({P::FlexShrink, 1.f});
            out.push_back({P::FlexBasis, Length::Auto()});
            return;
        }
        if (w.empty() || w.size() > 3) Fail("bad flex", value);
        out.push_back({P::FlexGrow, ParseValue(P::FlexGrow, w[0])});
        out.push_back({P::FlexShrink, w.size() > 1 ? ParseValue(P::FlexShrink, w[1]) : StyleValue(1.f)});
        out.push_back({P::FlexBasis, w.size() > 2 ? ParseLength(w[2]) : Length::Px(0)});
        return;
    }
    if (name == "transition") {
        std::vector<int> props, timings;
        std::vector<float> durations, delays;
        for (auto item : Split(value, ',')) {
            auto w = Words(item);
            int prop = kAllProperties;
            float duration = 0, delay = 0;
            int timing = static_cast<int>(Easing::Ease);
            int times = 0;
            for (auto word : w) {
                if (auto e = EasingFromName(word)) {
                    timing = static_cast<int>(*e);
                } else if (word == "all") {
                    prop = kAllProperties;
                } else if (auto p = PropertyFromName(word)) {
                    prop = static_cast<int>(*p);
                } else {
                    (times++ == 0 ? duration : delay) = ParseSeconds(word);
                }
            }
            props.push_back(prop);
            durations.push_back(duration);
            timings.push_back(timing);
            delays.push_back(delay);
        }
        out.push_back({P::TransitionProperty, props});
        out.push_back({P::TransitionDuration, durations});
        out.push_back({P::TransitionTiming, timings});
        out.push_back({P::TransitionDelay, delays});
        return;
    }
    if (name == "font-style") {
        // Bold in font-style is a shorthand that sets both font weight and slant.
        if (value == "bold") return out.push_back({P::FontWeight, 1}), out.push_back({P::FontStyle, 0});
        if (value == "bold-and-italic")
            return out.push_back({P::FontWeight, 1}), out.push_back({P::FontStyle, 1});
        if (value == "normal") out.push_back({P::FontWeight, 0});
    }
    auto prop = PropertyFromName(name);
    if (!prop) Fail("unknown property", name);
    out.push_back({*prop, ParseValue(*prop, value)});
}

// The custom properties a declaration list reads: those defined in it so far, then the enclosing ones.
// Each sheet keeps its own, so a palette reaches only the sheets and documents that use it.
struct VariableScope {
    const StyleVariables* outer = nullptr;
    StyleVariables own;

    const std::string* Find(std::string_view name) const {
        if (auto it = own.find(name); it != own.end()) return &it->second;
        if (outer)
            if (auto it = outer->find(name); it != outer->end()) return &it->second;
        return nullptr;
    }
};

// A value that names itself twice doubles with every redefinition; bound what one value may grow to.
constexpr std::size_t kMaxSubstitutedBytes = 4096;
constexpr int kMaxReferencesPerValue = 64;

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

void ParseDeclarationsInto(std::vector<StyleDeclaration>& out, std::string_view text, VariableScope& scope) {
    for (auto decl : Split(text, ';')) {
        if (decl.empty()) continue;
        const auto colon = decl.find(':');
        if (colon == std::string_view::npos) Fail("expected 'name: value'", decl);
        auto name = Trim(decl.substr(0, colon));
        auto value = Trim(decl.substr(colon + 1));
        if (value.ends_with("!important")) value = Trim(value.substr(0, value.size() - 10));
        if (name.starts_with("--")) {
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

// @use "Theme" takes in the custom properties of ui/Theme.css; its rules stay where a document attaches
// that sheet, so they are never applied twice.
void UseSheet(std::string_view atRule, StyleVariables& into) {
    const auto words = Words(atRule);
    if (words.empty() || words[0] != "@use") Fail("unsupported at-rule", atRule);
    if (words.size() != 2) Fail("expected @use \"Name\"", atRule);
    const auto name = UrlOrString(words[1]);
    if (name.empty()) Fail("expected @use \"Name\"", atRule);
    for (const auto& [key, value] : StyleSheet::Load(name)->Variables())
        into.insert_or_assign(key, value);
}

std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            // Keep line breaks so error lines stay right.
            for (std::size_t j = i; j < end; ++j)
                if (text[j] == '\n') out += '\n';
            i = end + 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('#')) {
        auto h = text.substr(1);
        for (char c : h)
            if (Hex(c) < 0) return std::nullopt;
        auto byte = [&](std::size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.f; };
        auto nib = [&](std::size_t i) { return Hex(h[i]) * 17 / 255.f; };
        if (h.size() == 3) return Color{nib(0), nib(1), nib(2), 1};
        if (h.size() == 4) return Color{nib(0), nib(1), nib(2), nib(3)};
        if (h.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
        if (h.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    if (text.starts_with("rgb")) {
        const auto open = text.find('('), close = text.rfind(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return std::nullopt;
        auto parts = Split(text.substr(open + 1, close - open - 1), ',');
        if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            auto n = ParseNumber(parts[i]);
            if (!n) return std::nullopt;
            v[i] = i < 3 ? *n / 255.f : *n;
        }
        return Color{v[0], v[1], v[2], v[3]};
    }
    static constexpr std::pair<std::string_view, Color> kNamed[] = {{"transparent", Color::Clear()},
                                                                    {"white", Color::White()},
                                                                    {"black", Color::Black()},
                                                                    {"red", Color::Rgba(1, 0, 0)},
                                                                    {"green", Color::Rgba(0, 0.5f, 0)},
                                                                    {"blue", Color::Rgba(0, 0, 1)},
                                                                    {"yellow", Color::Rgba(1, 1, 0)},
                                                                    {"gray", Color::Rgba(0.5f, 0.5f, 0.5f)},
                                                                    {"grey", Color::Rgba(0.5f, 0.5f, 0.5f)}};
    for (const auto& [n, c] : kNamed)
        if (n == text) return c;
    return std::nullopt;
}

std::vector<StyleDeclaration> ParseDeclarations(std::string_view text, const StyleVariables* variables) {
    std::vector<StyleDeclaration> out;
    VariableScope scope{variables, {}};
    ParseDeclarationsInto(out, StripComments(text), scope);
    return out;
}

StyleSheet StyleSheet::Parse(std::string_view source, std::string_view sourceName) {
    const std::string text = StripComments(source);
    StyleSheet sheet;
    std::size_t pos = 0;
    auto lineOf = [&](std::size_t at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    };
    VariableScope scope;
    while (true) {
        const auto start = text.find_first_not_of(" \t\r\n", pos);
        if (start != std::string::npos && text[start] == '@') {
            const auto semi = text.find(';', start);
            if (semi == std::string::npos)
                throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(start)) +
                                         ": unclosed at-rule");
            try {
                UseSheet(std::string_view(text).substr(start, semi - start), scope.own);
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(start)) +
                                         ": " + e.what());
            }
            pos = semi + 1;
            continue;
        }
        const auto open = text.find('{', pos);
        if (open == std::string::npos) {
            if (!Trim(std::string_view(text).substr(pos)).empty())
                throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(pos)) +
                                         ": text after the last rule");
            break;
        }
        const auto close = text.find('}', open);
        if (close == std::string::npos)
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(open)) +
                                     ": unclosed rule");
        try {
            StyleRule rule;
            for (auto s : Split(std::string_view(text).substr(pos, open - pos), ','))
                rule.selectors.push_back(ParseSelector(s));
            ParseDeclarationsInto(rule.declarations,
                                  std::string_view(text).substr(open + 1, close - open - 1), scope);
            sheet.rules_.push_back(std::move(rule));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(sourceName) + ":" + std::to_string(lineOf(pos)) + ": " +
                                     e.what());
        }
        pos = close + 1;
    }
    sheet.variables_ = std::move(scope.own);
    sheet.BuildIndex();
    return sheet;
}

void StyleSheet::BuildIndex() {
    for (std::uint32_t r = 0; r < rules_.size(); ++r) {
        for (std::uint32_t s = 0; s < rules_[r].selectors.size(); ++s) {
            const auto& last = rules_[r].selectors[s].parts.back();
            const Entry e{r, s};
            if (!last.name.empty())
                byName_[last.name].push_back(e);
            else if (!last.classes.empty())
                byClass_[last.classes.front()].push_back(e);
            else if (!last.type.empty())
                byType_[last.type].push_back(e);
            else
                universal_.push_back(e);
        }
    }
}

namespace {
template <typename Map>
const std::vector<StyleSheet::Entry>* Find(const Map& m, std::string_view key) {
    if (m.empty()) return nullptr;
    auto it = m.find(std::string(key));
    return it == m.end() ? nullptr : &it->second;
}

std::map<std::string, std::shared_ptr<const StyleSheet>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const StyleSheet>, std::less<>> cache;
    return cache;
}
}  // namespace

const std::vector<StyleSheet::Entry>* StyleSheet::ByName(std::string_view name) const {
    return Find(byName_, name);
}
const std::vector<StyleSheet::Entry>* StyleSheet::ByClass(std::string_view c) const {
    return Find(byClass_, c);
}
const std::vector<StyleSheet::Entry>* StyleSheet::ByType(std::string_view t) const {
    return Find(byType_, t);
}

std::shared_ptr<const StyleSheet> StyleSheet::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Sheets that @use each other in a circle would load forever.
    static thread_local std::vector<std::string> loading;
    if (std::find(loading.begin(), loading.end(), name) != loading.end())
        throw std::runtime_error("style sheets @use each other in a circle at '" + std::string(name) + "'");
    loading.emplace_back(name);
    struct Done {
        ~Done() { loading.pop_back(); }
    } done;
    std::string path = "ui/" + std::string(name);
    if (!path.ends_with(".css")) path += ".css";
    auto sheet = std::make_shared<const StyleSheet>(Parse(Resources::ReadText(path), path));
    cache.emplace(std::string(name), sheet);
    return sheet;
}

void StyleSheet::ClearCache() {
    Cache().clear();
}

}  // namespace engine::ui
