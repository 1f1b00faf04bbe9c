/*
 * Get rounds a radius and rim width to a key and returns the cached slice, or draws the square
 * with cairo and uploads it to the next free place on the current shelf. The texture is created on
 * the first miss. MakeAtlas doubles as the reset: it replaces the texture, empties the cache and
 * restarts packing beside the white block, so slices handed out earlier no longer apply. Callers
 * that batch must draw their pending boxes in beforeReset.
 */
#include "engine/ui/CornerSlices.h"

#include <cairo.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
    // A radius above half the shorter side would make the arcs overlap. Cairo joins the four arcs
    // with the straight edges itself.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the previous outline to this one's
    // first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

// Cairo keeps premultiplied colour; white over any coverage is white with that coverage as alpha.
std::vector<std::uint32_t> WhiteCoverage(int size, double r, double b) {
    std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    {
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
        cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 1);
        cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(cr.get(), 0, 0, size, size, r);
        // Under the even-odd rule the inner outline cuts a hole in the outer one. Its radius
        // shrinks by the rim width to keep the rim even: radius 8 with rim 2 gives an inner radius
        // of 6.
        if (b > 0) RoundedRect(cr.get(), b, b, size - 2 * b, size - 2 * b, std::max(0.0, r - b));
        cairo_fill(cr.get());
    }
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(surface.get());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const unsigned char* from = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < size; ++y) {
        // Input rows step by cairo's stride, but the output is tightly packed, which is why the
        // upload passes size * 4 as its pitch.
        const auto* in = reinterpret_cast<const std::uint32_t*>(from + y * stride);
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y) * size + x] = (in[x] & 0xff000000u) | 0x00ffffffu;
    }
    return pixels;
}

}  // namespace

bool CornerSlices::MakeAtlas() {
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize,
                                     kAtlasSize));
    if (!texture_) {
        spdlog::error("ui: no texture for the rounded corners: {}", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    // Sampling the centre of a 4x4 block keeps linear filtering on white texels.
    const std::vector<std::uint32_t> white(16, 0xffffffffu);
    const SDL_Rect block{0, 0, 4, 4};
    SDL_UpdateTexture(texture_.get(), &block, white.data(), 4 * 4);
    slices_.clear();
    shelfX_ = 4;
    shelfY_ = 0;
    shelfHeight_ = 4;
    return true;
}

CornerSlices::Slice CornerSlices::Get(float radius, float ring, const std::function<void()>& beforeReset) {
    // Quarter-pixel steps limit how many squares are needed: a radius of 7.6 becomes 30 and is
    // drawn as 7.5. Negative sizes count as zero.
    const auto r4 = static_cast<std::uint32_t>(std::lround(std::max(radius, 0.f) * 4));
    const auto b4 = static_cast<std::uint32_t>(std::lround(std::max(ring, 0.f) * 4));
    const std::uint64_t key = (static_cast<std::uint64_t>(r4) << 32) | b4;
    if (auto it = slices_.find(key); it != slices_.end()) return it->second;
    if (!texture_ && !MakeAtlas()) return {};

    const double r = r4 / 4.0, b = b4 / 4.0;
    // One texel of straight edge beyond the curve (and the rim) keeps the filtering of the cell's last
    // column off the curve; the two middle texels are what the straight parts would stretch. A gap of
    // two texels keeps neighbours out of the filter.
    const int cell = static_cast<int>(std::ceil(std::max(r, b))) + 1;
    // A filled square of radius 8 has cells of 9, a side of 20 and takes 22 texels of shelf.
    const int size = 2 * cell + 2, room = size + 2;
    if (room > kAtlasSize) return {};
    if (shelfX_ + room > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + room > kAtlasSize) {
        // This must run before MakeAtlas, which destroys the texture the pending boxes refer to.
        if (beforeReset) beforeReset();
        if (!MakeAtlas()) return {};
    }
    const SDL_Rect at{shelfX_ + 1, shelfY_ + 1, size, size};
    const std::vector<std::uint32_t> pixels = WhiteCoverage(size, r, b);
    // A failed upload moves neither the shelf position nor the cache, so the next call tries the
    // same place again.
    if (SDL_UpdateTexture(texture_.get(), &at, pixels.data(), size * 4) != 0) {
        spdlog::error("ui: cannot upload a rounded corner: {}", SDL_GetError());
        return {};
    }
    shelfX_ += room;
    shelfHeight_ = std::max(shelfHeight_, room);
    constexpr float kTexel = 1.f / kAtlasSize;
    const Slice slice{at.x * kTexel, at.y * kTexel, size * kTexel, size, cell};
    slices_.emplace(key, slice);
    return slice;
}

}  // namespace engine::ui
