#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

#include <SDL_pixels.h>

#include <string>
#include <vector>

namespace engine::text {

class IconAtlas;

// A label's own look; rich-text tags refine it per stretch of text.
struct TextStyle {
    float fontSize = 32.f;  // pixels
    SDL_Color color{255, 255, 255, 255};
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    bool wrap = true;      // wrap at the layout width; otherwise only line feeds break lines
    bool richText = true;  // parse tags; otherwise the text is shown as written
    int outlineWidth = 0;  // pixels around every glyph, for texts over the battle field
    SDL_Color outlineColor{0, 0, 0, 255};

    bool operator==(const TextStyle& o) const;
};

struct LayoutPiece {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;  // Text: one shaped run
    FontKey font;      // Text
    SDL_Color color{255, 255, 255, 255};
    int sprite = -1;  // Sprite: icon index
    // Box coordinates: a text piece's rectangle is its font's full line box, a sprite's the icon itself.
    int x = 0, y = 0, width = 0, height = 0;
};

struct LayoutLine {
    int top = 0;
    int height = 0;  // natural height: tallest ascent plus deepest descent
    int baseline = 0;
    int width = 0;
    std::size_t firstPiece = 0, pieceCount = 0;
};

struct TextLayout {
    std::vector<LayoutPiece> pieces;
    std::vector<LayoutLine> lines;
    int width = 0;  // the widest line: the size a label asks for
    int height = 0;
    int boxWidth = 0;  // lines are aligned within this: the layout width when one was given, else `width`
};

// Lays a parsed text out in lines. `maxWidth` <= 0 means unbounded. Chinese breaks between any two
// characters, Latin words stay whole unless one alone is wider than the line, closing punctuation never
// starts a line and opening punctuation never ends one. Icons come from `icons`; without it (or for an
// index it lacks) a sprite tag takes no room.
TextLayout LayoutText(const RichText& text, const TextStyle& style, float maxWidth, FontLibrary& fonts,
                      const IconAtlas* icons);

}  // namespace engine::text
