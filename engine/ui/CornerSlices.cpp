#include "engine/ui/CornerSlices.h"

#include <cairo.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::ui {
namespace {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double kQuarter = 3.14159265358979 / 2;
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

}  // namespace

CornerSlices::Slice CornerSlices::Get(float radius, float ring) {
    const auto r4 = static_cast<std::uint32_t>(std::lround(std::max(radius, 0.f) * 4));
    const auto b4 = static_cast<std::uint32_t>(std::lround(std::max(ring, 0.f) * 4));
    const std::uint64_t key = (static_cast<std::uint64_t>(r4) << 32) | b4;
    if (auto it = slices_.find(key); it != slices_.end())
        return {it->second.texture.get(), it->second.size, it->second.cell};

    const double r = r4 / 4.0, b = b4 / 4.0;
    // One texel of straight edge beyond the curve (and the rim) keeps the filtering of the cell's
    // last column off the curve; the two middle texels are what the straight parts would stretch.
    const int cell = static_cast<int>(std::ceil(std::max(r, b))) + 1;
    const int size = 2 * cell + 2;
    Owned owned;
    owned.size = size;
    owned.cell = cell;
    std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    {
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
        cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 1);
        cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(cr.get(), 0, 0, size, size, r);
        if (b > 0) RoundedRect(cr.get(), b, b, size - 2 * b, size - 2 * b, std::max(0.0, r - b));
        cairo_fill(cr.get());
    }
    cairo_surface_flush(surface.get());
    // Cairo keeps premultiplied colour; white over any coverage is white with that coverage as alpha.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!pixels) {
        spdlog::error("ui: no surface for a rounded corner: {}", SDL_GetError());
        return {};
    }
    const unsigned char* from = cairo_image_surface_get_data(surface.get());
    const int fromStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < size; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < size; ++x)
            out[x] = (in[x] & 0xff000000u) | 0x00ffffffu;
    }
    owned.texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
    if (!owned.texture) {
        spdlog::error("ui: cannot upload a rounded corner: {}", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(owned.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(owned.texture.get(), SDL_ScaleModeLinear);
    const Slice slice{owned.texture.get(), size, cell};
    slices_.emplace(key, std::move(owned));
    return slice;
}

}  // namespace engine::ui
