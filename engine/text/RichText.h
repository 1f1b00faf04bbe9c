#pragma once

#include <SDL_pixels.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

enum class Align { Left, Center, Right };

// A size written in a tag: "120%" of the label's own size, or "22" pixels.
struct TagLength {
    float value = 100.f;
    bool percent = true;

    float Resolve(float base) const { return percent ? base * value / 100.f : value; }
    bool operator==(const TagLength&) const = default;
};

// What the tags in effect say about a stretch of text; anything left unset falls back to the label's style.
struct RichStyle {
    bool bold = false;
    bool italic = false;
    TagLength size;
    std::optional<SDL_Color> color;
    std::optional<Align> align;
    std::optional<TagLength> lineHeight;

    bool operator==(const RichStyle& o) const;
};

struct RichItem {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // Text only: UTF-8 without line feeds
    int sprite = -1;   // Sprite only: the icon's index in the text icon atlas
    RichStyle style;
};

struct RichText {
    std::vector<RichItem> items;
};

// Tags: <b> <i> <size=N%> <size=N> <#rrggbb> <color=#rrggbb> </color> <line-height=N%>
// <align=left|center|right> <br> <sprite=N> and their closing forms; names are case-insensitive. A tag that
// isn't one of these, or is malformed, stays in the text as written; a closing tag with nothing open is
// dropped.
RichText ParseRichText(std::string_view source);

// The same text without tag parsing: only line feeds break lines.
RichText PlainText(std::string_view source);

}  // namespace engine::text
