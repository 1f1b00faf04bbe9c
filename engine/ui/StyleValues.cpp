/*
 * Turns the text of single property values into StyleValue. ParseValue picks the kind of a
 * property from TOLVANE_STYLE_PROPERTIES and calls its Parse, which is built from the small
 * readers for numbers, lengths, times, strings and keywords. Most readers throw through Fail on
 * bad text, while ParseNumber and ParseColor return empty so that callers can try something else.
 * The string views handed back point into the caller's text, which must outlive them.
 */
#include "engine/ui/StyleSheet.h"

#include <cctype>
#include <charconv>
#include <span>
#include <stdexcept>

#include "engine/core/Text.h"
#include "engine/ui/StyleKinds.h"
#include "engine/ui/StyleParsing.h"

namespace engine::ui {
namespace css {

// Gives at least one part: empty text yields a single empty part, and a trailing separator an
// empty last one. Split at ',', "rgb(1, 2, 3), red" yields two parts, because commas inside the
// parentheses do not count. Parentheses within quotes are not counted either.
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

// Blank text gives no words, which callers check before they use the first. Unlike in Split,
// quotes do not hold a word together.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t start = std::string_view::npos;
    // Runs one step past the end with a made-up blank, so the last word is closed like the others.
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

// Being noreturn, it lets functions such as ParseLength end with a call to it and no return value.
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw std::runtime_error(std::string(what) + ": '" + std::string(text) + "'");
}

// "12px" gives 12 with "px" in *unit; without unit the same text gives nothing. A number outside
// the range of float also gives nothing. Blanks between number and unit stay in *unit, so "12 px"
// matches no unit later on.
std::optional<float> ParseNumber(std::string_view s, std::string_view* unit) {
    s = Trim(s);
    float v = 0;
    const char* begin = s.data();
    // from_chars takes a leading '-' but not a '+'.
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

// A number without unit means pixels. "none" reads as auto, so a limit can be lifted with either
// word.
Length ParseLength(std::string_view s) {
    if (s == "auto" || s == "none") return Length::Auto();
    std::string_view unit;
    auto v = ParseNumber(s, &unit);
    if (!v) Fail("bad length", s);
    if (unit.empty() || unit == "px") return Length::Px(*v);
    if (unit == "%") return Length::Percent(*v);
    Fail("bad length unit", s);
}

// For values stored as a bare float, where a percentage or auto would lose its meaning.
float ParsePx(std::string_view s) {
    const Length l = ParseLength(s);
    if (l.unit != Length::Unit::Px) Fail("expected pixels", s);
    return l.value;
}

// "300ms" gives 0.3. Only zero may go without a unit.
float ParseSeconds(std::string_view s) {
    std::string_view unit;
    auto v = ParseNumber(s, &unit);
    if (!v) Fail("bad time", s);
    if (unit == "s") return *v;
    if (unit == "ms") return *v / 1000.f;
    if (unit.empty() && *v == 0) return 0;
    Fail("bad time unit", s);
}

// The result may be empty, as for url(), and text without quotes comes back as it is.
std::string_view UrlOrString(std::string_view text) {
    text = Trim(text);
    if (text.starts_with("url(")) {
        if (!text.ends_with(")")) Fail("bad url", text);
        // The 5 is "url(" plus the closing ")".
        text = Trim(text.substr(4, text.size() - 5));
    }
    // The size check keeps a lone quote from counting as its own closing quote; it fails as
    // unclosed instead.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    else if (!text.empty() && (text.front() == '"' || text.front() == '\''))
        Fail("unclosed string", text);
    return text;
}

StyleValue ParseValue(Property p, std::string_view text) {
    // The macro makes one case per row of the property table, so a new row needs no change here as
    // long as its kind has a Parse.
    switch (p) {
#define TOLVANE_STYLE_PARSE(id, css, field, Kind, inherited, animatable, layout) \
    case Property::id:                                                           \
        return kinds::Kind::Parse(text);
        TOLVANE_STYLE_PROPERTIES(TOLVANE_STYLE_PARSE)
#undef TOLVANE_STYLE_PARSE
        case Property::Count:
            break;
    }
    Fail("unsupported property", PropertyName(p));
}

}  // namespace css

namespace {

using namespace css;

// Everything becomes degrees: 0.5turn is 180 and 100grad is 90. A plain number is already degrees.
float ParseAngle(std::string_view s) {
    std::string_view unit;
    auto v = ParseNumber(s, &unit);
    if (!v) Fail("bad angle", s);
    if (unit == "deg" || unit.empty()) return *v;
    // Degrees in one radian, 180 / pi.
    if (unit == "rad") return *v * 57.2957795f;
    if (unit == "turn") return *v * 360.f;
    if (unit == "grad") return *v * 0.9f;
    Fail("bad angle unit", s);
}

// -1 for anything but a hex digit; ParseColor checks for it before it computes.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The match is exact, including case. The enum value returns as int because that is what
// KeywordKind and FlagKind read back with As<int>.
template <typename T>
int Keyword(std::string_view s, std::span<const std::pair<std::string_view, T>> table) {
    for (const auto& [k, v] : table)
        if (k == s) return static_cast<int>(v);
    Fail("unknown keyword", s);
}

// The CSS keywords of each enum, whichever properties take it; NamesOf(E{}) finds the table.
template <typename E>
using Names = std::pair<std::string_view, E>;
constexpr Names<FlexDirection> kFlexDirections[] = {{"column", FlexDirection::Column},
                                                    {"column-reverse", FlexDirection::ColumnReverse},
                                                    {"row", FlexDirection::Row},
                                                    {"row-reverse", FlexDirection::RowReverse}};
constexpr Names<Wrap> kWraps[] = {{"nowrap", Wrap::NoWrap}, {"wrap", Wrap::Wrap}};
constexpr Names<Justify> kJustifies[] = {
    {"flex-start", Justify::FlexStart},     {"center", Justify::Center},
    {"flex-end", Justify::FlexEnd},         {"space-between", Justify::SpaceBetween},
    {"space-around", Justify::SpaceAround}, {"space-evenly", Justify::SpaceEvenly}};
constexpr Names<Align> kAligns[] = {{"auto", Align::Auto},
                                    {"flex-start", Align::FlexStart},
                                    {"center", Align::Center},
                                    {"flex-end", Align::FlexEnd},
                                    {"stretch", Align::Stretch}};
constexpr Names<Position> kPositions[] = {{"relative", Position::Relative}, {"absolute", Position::Absolute}};
constexpr Names<Visibility> kVisibilities[] = {{"visible", Visibility::Visible},
                                               {"hidden", Visibility::Hidden}};
constexpr Names<BackgroundSize> kBackgroundSizes[] = {{"stretch", BackgroundSize::Stretch},
                                                      {"contain", BackgroundSize::Contain},
                                                      {"cover", BackgroundSize::Cover}};
constexpr Names<Display> kDisplays[] = {{"flex", Display::Flex}, {"none", Display::None}};
constexpr Names<Overflow> kOverflows[] = {{"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}};
constexpr Names<TextAlign> kTextAligns[] = {
    {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
constexpr Names<VerticalAlign> kVerticalAligns[] = {
    {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}};
constexpr Names<WhiteSpace> kWhiteSpaces[] = {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap}};

// The argument is used for its type alone, to pick the overload. An enum used with KeywordKind
// needs both a table above and an overload here.
std::span<const Names<FlexDirection>> NamesOf(FlexDirection) {
    return kFlexDirections;
}
std::span<const Names<Wrap>> NamesOf(Wrap) {
    return kWraps;
}
std::span<const Names<Justify>> NamesOf(Justify) {
    return kJustifies;
}
std::span<const Names<Align>> NamesOf(Align) {
    return kAligns;
}
std::span<const Names<Position>> NamesOf(Position) {
    return kPositions;
}
std::span<const Names<Visibility>> NamesOf(Visibility) {
    return kVisibilities;
}
std::span<const Names<BackgroundSize>> NamesOf(BackgroundSize) {
    return kBackgroundSizes;
}
std::span<const Names<Display>> NamesOf(Display) {
    return kDisplays;
}
std::span<const Names<Overflow>> NamesOf(Overflow) {
    return kOverflows;
}
std::span<const Names<TextAlign>> NamesOf(TextAlign) {
    return kTextAligns;
}
std::span<const Names<VerticalAlign>> NamesOf(VerticalAlign) {
    return kVerticalAligns;
}
std::span<const Names<WhiteSpace>> NamesOf(WhiteSpace) {
    return kWhiteSpaces;
}

// Weight is stored as a flag, so 400 and 700 are the only numbers accepted.
constexpr Names<int> kWeights[] = {{"normal", 0}, {"bold", 1}, {"400", 0}, {"700", 1}};
constexpr Names<int> kSlants[] = {{"normal", 0}, {"italic", 1}};

}  // namespace

namespace kinds {

StyleValue LengthKind::Parse(std::string_view text) {
    return ParseLength(text);
}

// A unit is an error here. FractionKind uses this Parse too and clamps when the value is set, so
// 1.5 parses and is stored as 1.
StyleValue NumberKind::Parse(std::string_view text) {
    auto v = ParseNumber(text);
    if (!v) Fail("bad number", text);
    return *v;
}

// Gives a float, not a Length, to match the field it is stored in.
StyleValue PixelKind::Parse(std::string_view text) {
    return ParsePx(text);
}

StyleValue AngleKind::Parse(std::string_view text) {
    return ParseAngle(text);
}

// The parent's font size is not known while parsing, so a percentage stays a Length until
// FontSizeKind::Set. There 150% under a parent of 20 becomes 30. Pixels are passed on as a plain
// float.
StyleValue FontSizeKind::Parse(std::string_view text) {
    const Length l = ParseLength(text);
    if (l.IsAuto()) Fail("bad font size", text);
    if (l.unit == Length::Unit::Percent) return l;
    return l.value;
}

// One body serves every keyword enum; E{} only selects the table. The body is visible in this file
// alone, so other files reach it through ParseValue.
template <typename E>
StyleValue KeywordKind<E>::Parse(std::string_view text) {
    return Keyword(text, NamesOf(E{}));
}

StyleValue WeightKind::Parse(std::string_view text) {
    // The span is spelled out because Keyword cannot deduce its type from a plain array.
    return Keyword(text, std::span<const Names<int>>(kWeights));
}

StyleValue SlantKind::Parse(std::string_view text) {
    return Keyword(text, std::span<const Names<int>>(kSlants));
}

// Turns the empty result of ParseColor into an error, since here the text has to be a colour.
StyleValue ColorKind::Parse(std::string_view text) {
    auto c = ParseColor(text);
    if (!c) Fail("bad colour", text);
    return *c;
}

// "none" gives an empty reference, which can override an image set by an earlier rule. A path in
// quotes without url() is refused.
StyleValue ImageKind::Parse(std::string_view text) {
    if (text == "none") return ImageRef{};
    if (!text.starts_with("url(")) Fail("bad image", text);
    ImageRef image;
    // Copies the path, since the view points into the text being parsed.
    image.path = std::string(UrlOrString(text));
    return image;
}

// One value moves along x only. Percentages stay unresolved, and auto is refused because it gives
// no distance.
StyleValue TranslateKind::Parse(std::string_view text) {
    auto w = Words(text);
    if (w.empty() || w.size() > 2) Fail("bad translate", text);
    engine::ui::Translate t;
    t.x = ParseLength(w[0]);
    t.y = w.size() > 1 ? ParseLength(w[1]) : Length::Px(0);
    if (t.x.IsAuto() || t.y.IsAuto()) Fail("bad translate", text);
    return t;
}

// One value scales both axes, so "2" gives 2, 2. "none" is the neutral 1, 1.
StyleValue ScaleKind::Parse(std::string_view text) {
    if (text == "none") return engine::ui::Scale{};
    auto w = Words(text);
    if (w.empty() || w.size() > 2) Fail("bad scale", text);
    auto x = ParseNumber(w[0]);
    auto y = w.size() > 1 ? ParseNumber(w[1]) : x;
    if (!x || !y) Fail("bad scale", text);
    return engine::ui::Scale{*x, *y};
}

// "none" gives an empty list, but only as the whole value; among other items it is looked up like
// any property name.
StyleValue PropertyListKind::Parse(std::string_view text) {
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

// Empty text is an error, because Split still yields one part and that is not a time.
StyleValue SecondsListKind::Parse(std::string_view text) {
    std::vector<float> list;
    for (auto item : Split(text, ','))
        list.push_back(ParseSeconds(item));
    return list;
}

// Order is kept, and nothing here compares the length with the other transition lists.
StyleValue EasingListKind::Parse(std::string_view text) {
    std::vector<int> list;
    for (auto item : Split(text, ',')) {
        auto e = EasingFromName(item);
        if (!e) Fail("unknown easing", item);
        list.push_back(static_cast<int>(*e));
    }
    return list;
}

}  // namespace kinds

// Returns empty instead of throwing, because the border shorthand uses it to tell a colour from a
// width. Channels come out as fractions of 1, and alpha is 1 when not given.
std::optional<Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('#')) {
        auto h = text.substr(1);
        // All digits are checked before the helpers below run, so they never compute with -1.
        for (char c : h)
            if (Hex(c) < 0) return std::nullopt;
        // Two digits make one channel: "80" is 128, which gives about 0.5.
        auto byte = [&](std::size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.f; };
        // A single digit stands for itself doubled, and times 17 does just that: f is 15 * 17 =
        // 255, 8 is 136 or hex 88.
        auto nib = [&](std::size_t i) { return Hex(h[i]) * 17 / 255.f; };
        if (h.size() == 3) return Color{nib(0), nib(1), nib(2), 1};
        if (h.size() == 4) return Color{nib(0), nib(1), nib(2), nib(3)};
        if (h.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
        if (h.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    // Covers rgba( as well; both forms take three or four parts.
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
            // Colours are given from 0 to 255 but alpha already from 0 to 1, so only the first
            // three are divided. rgb(255, 0, 0, 0.5) gives 1, 0, 0, 0.5. Values beyond the range
            // are not clamped here.
            v[i] = i < 3 ? *n / 255.f : *n;
        }
        return Color{v[0], v[1], v[2], v[3]};
    }
    // Names match in lower case only. Green is half as bright as a full green channel, as CSS
    // defines that name.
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

}  // namespace engine::ui
