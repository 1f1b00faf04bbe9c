#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/SdlHandles.h"

namespace engine::ui {

// White, anti-aliased rounded squares drawn with cairo, one texture per radius and ring width in
// device pixels, kept per SDL renderer. A box draws the four corner cells from one of these, tinted by
// its colour, and its straight parts as plain rectangles, so any size and colour shares the texture.
class CornerSlices {
public:
    struct Slice {
        SDL_Texture* texture = nullptr;
        int size = 0;  // the square's side in texels
        int cell = 0;  // a corner cell's side: past it the edges are straight
    };

    explicit CornerSlices(SDL_Renderer* renderer) : renderer_(renderer) {}

    // ring 0: a filled rounded square of the radius; ring > 0: only its rim, that wide.
    // Sizes are rounded to a quarter pixel. An empty slice when the texture could not be made.
    Slice Get(float radius, float ring);
    std::size_t Count() const { return slices_.size(); }

private:
    struct Owned {
        TexturePtr texture;
        int size = 0, cell = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Owned> slices_;
};

}  // namespace engine::ui
