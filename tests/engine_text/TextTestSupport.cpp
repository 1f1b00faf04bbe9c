/*
 * Parses and lays out text for tests in one call and turns the result back into strings to
 * compare. Lay works through System, which builds the shared TextSystem on first use and gives it
 * the atlas from SquareIcons. Lines then reads the finished layout.
 */
#include "TextTestSupport.h"

#include "engine/text/RichText.h"

#include <SDL.h>

#include <map>
#include <memory>

namespace textest {

engine::text::TextSystem& System() {
    // The lambda runs once, on the first call, so the icons are in place before a caller sees the
    // system.
    static std::unique_ptr<engine::text::TextSystem> system = [] {
        auto s = std::make_unique<engine::text::TextSystem>();
        s->SetIcons(SquareIcons());
        return s;
    }();
    return *system;
}

engine::text::IconAtlas SquareIcons() {
    engine::SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, 11 * 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 250, 200, 40, 255));
    std::map<int, SDL_Rect> icons;
    for (int i = 0; i <= 10; ++i) {
        // Index 4 has room on the sheet but no rectangle. Icon 10 starts at x 160 and ends at the
        // sheet's edge, 176.
        if (i != 4) icons[i] = SDL_Rect{i * 16, 0, 16, 16};
    }
    return engine::text::IconAtlas(std::move(sheet), std::move(icons));
}

engine::text::TextLayout Lay(std::string_view source, float width, float fontSize, bool withIcons) {
    engine::text::TextStyle style;
    style.fontSize = fontSize;
    auto& system = System();
    return engine::text::LayoutText(engine::text::ParseRichText(source), style, width, system.Fonts(),
                                    withIcons ? system.Icons() : nullptr);
}

std::vector<std::string> Lines(const engine::text::TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string s;
        // The pieces sit in one vector for the whole layout, and a line covers the half-open range
        // that starts at firstPiece.
        for (std::size_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p) {
            const auto& piece = layout.pieces[p];
            s += piece.kind == engine::text::LayoutPiece::Kind::Sprite ? "@" + std::to_string(piece.sprite)
                                                                       : piece.text;
        }
        lines.push_back(s);
    }
    return lines;
}

}  // namespace textest
