/*
 * Turns text with angle-bracket tags into a flat list of text, sprite and line break items, each
 * carrying the style in force where it was added. ParseRichText finds the tags and feeds a Parser
 * the text between them in source order; the Parser keeps the open styles and appends to the
 * result. What isn't a valid tag is kept as visible text. PlainText uses the same Parser but skips
 * the tag search.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "engine/core/Text.h"

namespace engine::text {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Strips one pair of matching quotes. The result is a view into the input, and a lone or
// mismatched quote is left in place.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

std::optional<float> ParseNumber(std::string_view s) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number, so "12x" fails. Writing !(v >= 0) also turns away NaN,
    // which a plain v < 0 would let through.
    if (ec != std::errc() || end != s.data() + s.size() || !(v >= 0) || v > 10000) return std::nullopt;
    return v;
}

// "150%" gives 150 with percent set, while "24px" and "24" both give 24 without it.
std::optional<TagLength> ParseLength(std::string_view s) {
    s = Unquote(s);
    bool percent = false;
    if (s.ends_with('%')) {
        percent = true;
        s.remove_suffix(1);
    } else if (s.ends_with("px")) {
        s.remove_suffix(2);
    }
    const auto v = ParseNumber(s);
    if (!v) return std::nullopt;
    return TagLength{*v, percent};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<SDL_Color> ParseHexColor(std::string_view s) {
    if (s.empty() || s.front() != '#') return std::nullopt;
    s.remove_prefix(1);
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return std::nullopt;
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    std::uint8_t ch[4] = {0, 0, 0, 255};
    const bool shortForm = s.size() <= 4;
    const std::size_t count = shortForm ? s.size() : s.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int v = 0;
        if (shortForm) {
            const int d = HexDigit(s[i]);
            if (d < 0) return std::nullopt;
            // Repeats the digit as both halves of the byte, since d * 16 + d is d * 17: "8"
            // becomes 136 and "f" becomes 255.
            v = d * 17;
        } else {
            const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        ch[i] = static_cast<std::uint8_t>(v);
    }
    return SDL_Color{ch[0], ch[1], ch[2], ch[3]};
}

std::optional<SDL_Color> ParseColorValue(std::string_view s) {
    s = Unquote(s);
    if (auto hex = ParseHexColor(s)) return hex;
    struct Named {
        const char* name;
        SDL_Color color;
    };
    static constexpr Named kNamed[] = {{"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
                                       {"red", {255, 0, 0, 255}},       {"green", {0, 255, 0, 255}},
                                       {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
                                       {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}};
    const std::string name = Lower(s);
    for (const auto& n : kNamed) {
        if (name == n.name) return n.color;
    }
    return std::nullopt;
}

std::optional<Align> ParseAlign(std::string_view s) {
    const std::string v = Lower(Unquote(s));
    if (v == "left") return Align::Left;
    if (v == "center") return Align::Center;
    if (v == "right") return Align::Right;
    return std::nullopt;
}

// Bold and italic are depth counters, so in "<b><b>x</b>y</b>" the y is still bold. The other
// styles are stacks whose top is in force, and a closing tag brings back the value beneath.
class Parser {
public:
    explicit Parser(RichText& out) : out_(out) {}

    // Applies the tag between '<' and '>'; false leaves it to be shown as text.
    bool ApplyTag(std::string_view body) {
        // "a < b > c" is running text, not a tag.
        if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return false;
        // Splits at the first '='. A tag must have the form its name calls for: "<size>" and
        // "<b=1>" both fall through to false.
        const auto eq = body.find('=');
        const std::string name = Lower(Trim(body.substr(0, eq)));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        const bool hasValue = eq != std::string_view::npos;

        if (!hasValue) {
            if (name == "b") return ++bold_, true;
            if (name == "i") return ++italic_, true;
            if (name == "/b") return bold_ = std::max(0, bold_ - 1), true;
            if (name == "/i") return italic_ = std::max(0, italic_ - 1), true;
            if (name == "/size") return Pop(sizes_);
            if (name == "/color") return Pop(colors_);
            if (name == "/align") return Pop(aligns_);
            if (name == "/line-height") return Pop(lineHeights_);
            if (name == "br" || name == "br/") return LineBreak(), true;
            // A bare colour such as "<#f80>" goes on the same stack as "<color=...>", so
            // "</color>" ends it too.
            if (auto c = ParseHexColor(name)) return colors_.push_back(*c), true;
            return false;
        }
        if (name == "size") {
            auto v = ParseLength(value);
            // A value that doesn't parse gives false and pushes nothing, so the tag is shown as
            // written.
            return v && (sizes_.push_back(*v), true);
        }
        if (name == "color") {
            auto v = ParseColorValue(value);
            return v && (colors_.push_back(*v), true);
        }
        if (name == "align") {
            auto v = ParseAlign(value);
            return v && (aligns_.push_back(*v), true);
        }
        if (name == "line-height") {
            auto v = ParseLength(value);
            return v && (lineHeights_.push_back(*v), true);
        }
        if (name == "sprite") {
            const std::string_view digits = Unquote(value);
            int index = -1;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // Needs a whole non-negative number. Whether the atlas has that icon isn't checked
            // here.
            if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return false;
            RichItem item{RichItem::Kind::Sprite, {}, index, Current()};
            out_.items.push_back(std::move(item));
            return true;
        }
        return false;
    }

    // Splits at newlines, so "a\nb" gives text, break, text. Two newlines in a row give two breaks
    // with no empty text item between them.
    void Text(std::string_view s) {
        for (std::size_t pos = 0; pos < s.size();) {
            const std::size_t nl = s.find('\n', pos);
            AppendText(s.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
            if (nl == std::string_view::npos) break;
            LineBreak();
            pos = nl + 1;
        }
    }

private:
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        // True even when nothing was open, so a stray closing tag vanishes instead of showing up
        // as text.
        return true;
    }

    // Styles with no open tag keep RichStyle's defaults.
    RichStyle Current() const {
        RichStyle s;
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        if (!sizes_.empty()) s.size = sizes_.back();
        if (!colors_.empty()) s.color = colors_.back();
        if (!aligns_.empty()) s.align = aligns_.back();
        if (!lineHeights_.empty()) s.lineHeight = lineHeights_.back();
        return s;
    }

    void AppendText(std::string_view s) {
        std::string clean;
        clean.reserve(s.size());
        for (char c : s) {
            // Dropping '\r' makes "\r\n" count as a single line break.
            if (c == '\r') continue;
            clean += c == '\t' ? ' ' : c;
        }
        if (clean.empty()) return;
        RichStyle style = Current();
        // Text in the same style joins the item before it, so "a<foo>b" ends as one item although
        // it arrives in three pieces.
        if (!out_.items.empty() && out_.items.back().kind == RichItem::Kind::Text &&
            out_.items.back().style == style) {
            out_.items.back().text += clean;
        } else {
            out_.items.push_back({RichItem::Kind::Text, std::move(clean), -1, std::move(style)});
        }
    }

    void LineBreak() { out_.items.push_back({RichItem::Kind::LineBreak, {}, -1, Current()}); }

    RichText& out_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<TagLength> sizes_;
    std::vector<SDL_Color> colors_;
    std::vector<Align> aligns_;
    std::vector<TagLength> lineHeights_;
};

// SDL_Color is a plain C struct without operator==, so the channels are compared one by one; two
// unset colours are equal.
bool SameColor(const std::optional<SDL_Color>& a, const std::optional<SDL_Color>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a);
}

// Long enough for any tag the game writes; a lone '<' in running text is not taken for a tag start.
constexpr std::size_t kMaxTagLength = 64;

}  // namespace

bool RichStyle::operator==(const RichStyle& o) const {
    return bold == o.bold && italic == o.italic && size == o.size && SameColor(color, o.color) &&
           align == o.align && lineHeight == o.lineHeight;
}

RichText ParseRichText(std::string_view source) {
    RichText out;
    Parser parser(out);
    std::size_t textStart = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t open = source.find('<', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = source.find_first_of("<>", open + 1);
        // Another '<' before any '>' means this one is just text. The scan resumes right after it
        // with textStart unmoved, so in "a < b <b>c" the text "a < b " goes out whole before the
        // tag is applied.
        if (close == std::string_view::npos || source[close] == '<' || close - open > kMaxTagLength) {
            pos = open + 1;
            continue;
        }
        // The text before the tag goes out first, so it keeps the style from before the change.
        parser.Text(source.substr(textStart, open - textStart));
        if (!parser.ApplyTag(source.substr(open + 1, close - open - 1))) {
            // Refused tags go out with their brackets.
            parser.Text(source.substr(open, close + 1 - open));
        }
        textStart = pos = close + 1;
    }
    // Also picks up a '<' that was never closed.
    parser.Text(source.substr(textStart));
    return out;
}

// Tags stay visible as written, while newlines, tabs and '\r' are treated as in ParseRichText.
RichText PlainText(std::string_view source) {
    RichText out;
    Parser parser(out);
    parser.Text(source);
    return out;
}

}  // namespace engine::text
