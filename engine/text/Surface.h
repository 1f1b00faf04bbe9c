/*
 * Owning handles that free an SDL surface or destroy an SDL texture when the handle is reset,
 * reassigned or goes away.
 */
#pragma once

#include <SDL_render.h>
#include <SDL_surface.h>

#include <memory>

namespace engine::text {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct DestroyTexture {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, DestroyTexture>;

}  // namespace engine::text
