/*
 * Gives SDL surfaces, textures and renderers move-only owners whose deleters call the matching SDL
 * function; let a texture go before its renderer, because SDL_DestroyRenderer frees that
 * renderer's textures as well.
 */
#pragma once

#include <SDL_render.h>
#include <SDL_surface.h>

#include <memory>

namespace engine {

// The one owner type per SDL resource.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

}  // namespace engine
