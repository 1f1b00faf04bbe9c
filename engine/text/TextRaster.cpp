/*
 * Paints a finished TextLayout into an ARGB8888 surface with straight alpha. RasterizeText() has
 * SDL_ttf render each text run, then lays outlines, glyphs and icons on a transparent target with
 * CompositeOver(), which blends and clips. Resample() separately scales part of an image by
 * averaging the area under each new pixel. The pixel loops read rows as 32-bit ARGB words, so a
 * surface passed in must have that format.
 */
#include "engine/text/TextRaster.h"

#include "engine/text/IconAtlas.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::text {
namespace {

// Sizes below 1 become 1, so an empty layout still gets a surface; failure throws, so callers need
// no null check.
SurfacePtr NewSurface(int w, int h) {
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) throw std::runtime_error(std::string("cannot create text surface: ") + SDL_GetError());
    SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

// Steps by pitch, in bytes, since a row may be padded past its last pixel.
std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}
const std::uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
}

// Returns null when rendering or conversion fails; RasterizeText() then leaves the run out and
// goes on.
SurfacePtr RenderRun(TTF_Font* font, const std::string& text, SDL_Color color) {
    SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), color));
    if (!s) {
        spdlog::warn("text: cannot render \"{}\": {}", text, TTF_GetError());
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return s;
}

}  // namespace

void CompositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
    // Clips to both surfaces: at x = -3 a source 10 wide covers target columns 0 to 6, starting
    // from its own column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    for (int py = y0; py < y1; ++py) {
        std::uint32_t* d = Row(dst, py);
        const std::uint32_t* s = Row(src, py - y);
        for (int px = x0; px < x1; ++px) {
            const std::uint32_t sp = s[px - x];
            const std::uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            const std::uint32_t dp = d[px];
            const std::uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[px] = sp;
                continue;
            }
            // out = src + dst * (1 - srcA), in straight alpha.
            const std::uint32_t dw = da * (255 - sa);  // dst weight, scaled by 255
            // sa is at least 1 here, so the divisor can't be zero. White at alpha 128 over opaque
            // black: dw = 32385, oa255 = 65025, and each channel comes out as 128 at alpha 255.
            const std::uint32_t oa255 = sa * 255 + dw;
            std::uint32_t out = ((oa255 + 127) / 255) << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                const std::uint32_t c = (sc * sa * 255 + dc * dw + oa255 / 2) / oa255;
                out |= std::min<std::uint32_t>(c, 255) << shift;
            }
            d[px] = out;
        }
    }
}

// `from` must lie inside `src`, as nothing clips it. Going from 3 columns to 2, each new pixel
// spans 1.5 old ones: the first takes column 0 whole and half of column 1.
SurfacePtr Resample(const SDL_Surface* src, const SDL_Rect& from, int w, int h) {
    SurfacePtr out = NewSurface(w, h);
    const double sx = double(from.w) / w, sy = double(from.h) / h;
    for (int oy = 0; oy < h; ++oy) {
        std::uint32_t* row = Row(out.get(), oy);
        const double fy0 = oy * sy, fy1 = fy0 + sy;
        for (int ox = 0; ox < w; ++ox) {
            const double fx0 = ox * sx, fx1 = fx0 + sx;
            double acc[4] = {0, 0, 0, 0};  // premultiplied b, g, r and alpha
            double area = 0;
            for (int iy = int(fy0); iy < int(std::ceil(fy1)) && iy < from.h; ++iy) {
                const double wy = std::min(fy1, iy + 1.0) - std::max(fy0, double(iy));
                const std::uint32_t* srow = Row(src, from.y + iy);
                for (int ix = int(fx0); ix < int(std::ceil(fx1)) && ix < from.w; ++ix) {
                    const double wgt = wy * (std::min(fx1, ix + 1.0) - std::max(fx0, double(ix)));
                    const std::uint32_t p = srow[from.x + ix];
                    const double a = (p >> 24) / 255.0;
                    // Weighting colour by alpha keeps the hidden colour of transparent pixels out
                    // of the edges: opaque red averaged equally with a transparent pixel stays
                    // full red, at alpha 128.
                    acc[0] += wgt * a * (p & 0xFF);
                    acc[1] += wgt * a * ((p >> 8) & 0xFF);
                    acc[2] += wgt * a * ((p >> 16) & 0xFF);
                    acc[3] += wgt * a;
                    area += wgt;
                }
            }
            // Nothing visible lies under this pixel: it stays transparent, and the division by
            // acc[3] is avoided.
            if (area <= 0 || acc[3] <= 0) continue;
            const auto channel = [&](int i) {
                return std::uint32_t(std::clamp(std::lround(acc[i] / acc[3]), 0L, 255L));
            };
            const auto alpha = std::uint32_t(std::clamp(std::lround(acc[3] / area * 255.0), 0L, 255L));
            row[ox] = (alpha << 24) | (channel(2) << 16) | (channel(1) << 8) | channel(0);
        }
    }
    return out;
}

SurfacePtr RasterizeText(const TextLayout& layout, const TextStyle& style, FontLibrary& fonts,
                         const IconAtlas* icons) {
    const int pad = std::max(0, style.outlineWidth);
    SurfacePtr target = NewSurface(layout.boxWidth + 2 * pad, layout.height + 2 * pad);

    // Indexed like layout.pieces; null for sprites and for runs that failed to render.
    std::vector<SurfacePtr> fills(layout.pieces.size());
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const LayoutPiece& piece = layout.pieces[i];
        if (piece.kind == LayoutPiece::Kind::Text)
            fills[i] = RenderRun(fonts.Get(piece.font), piece.text, piece.color);
    }
    // Every outline goes under every glyph, so a neighbour's stroke never covers a letter.
    for (std::size_t i = 0; pad > 0 && i < layout.pieces.size(); ++i) {
        const LayoutPiece& piece = layout.pieces[i];
        if (!fills[i]) continue;
        FontKey key = piece.font;
        key.outline = pad;
        SDL_Color color = style.outlineColor;
        // The stroke fades with its text: an outline alpha of 200 on text at alpha 128 gives 100.
        color.a = static_cast<std::uint8_t>(color.a * piece.color.a / 255);
        if (SurfacePtr stroke = RenderRun(fonts.Get(key), piece.text, color)) {
            // The stroked run is the plain run grown on every side; centre it over where the glyphs go.
            CompositeOver(target.get(), stroke.get(), pad + piece.x - (stroke->w - fills[i]->w) / 2,
                          pad + piece.y - (stroke->h - fills[i]->h) / 2);
        }
    }
    // Glyphs and icons go last, in piece order; pad shifts them from box coordinates to the
    // target's, which has the outline's margin on each side.
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const LayoutPiece& piece = layout.pieces[i];
        if (fills[i]) {
            CompositeOver(target.get(), fills[i].get(), pad + piece.x, pad + piece.y);
        } else if (piece.kind == LayoutPiece::Kind::Sprite && icons) {
            if (const SDL_Surface* icon = icons->Scaled(piece.sprite, piece.width, piece.height)) {
                CompositeOver(target.get(), icon, pad + piece.x, pad + piece.y);
            }
        }
    }
    return target;
}

}  // namespace engine::text
