#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/SdlHandles.h"

namespace engine::ui {

// White, anti-aliased rounded squares drawn with cairo, one per radius and rim width in device pixels,
// packed into one atlas texture per SDL renderer with a white block beside them. A box draws its four
// corner cells from its square, tinted by its colour, and its straight parts as plain rectangles (on a
// GPU from the white block), so any number of boxes of any size and colour share one texture and can go
// to the renderer in one batch.
class CornerSlices {
public:
    struct Slice {
        float u = 0, v = 0;    // the square's top-left corner in the atlas, 0..1
        float uvSize = 0;      // its side in the atlas, 0..1
        int size = 0;          // its side in texels
        int cell = 0;          // a corner cell's side in texels: past it the edges are straight
        explicit operator bool() const { return size > 0; }
    };

    explicit CornerSlices(SDL_Renderer* renderer) : renderer_(renderer) {}

    // ring 0: a filled rounded square of the radius; ring > 0: only its rim, that wide. Sizes are rounded
    // to a quarter pixel. When the atlas is full it starts again, calling beforeReset first (to draw what
    // still uses the old squares). An empty slice when no texture could be made.
    Slice Get(float radius, float ring, const std::function<void()>& beforeReset);
    SDL_Texture* Texture() const { return texture_.get(); }
    // The centre of the white block, for solid colours drawn from the atlas.
    float WhiteU() const { return 2.f / kAtlasSize; }
    std::size_t Count() const { return slices_.size(); }

private:
    static constexpr int kAtlasSize = 1024;
    bool MakeAtlas();

    SDL_Renderer* renderer_;
    TexturePtr texture_;
    std::unordered_map<std::uint64_t, Slice> slices_;
    // Shelf packing: squares fill rows left to right; a row is as tall as its tallest square.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::ui
