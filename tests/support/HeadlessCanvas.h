/*
 * Offers an in-memory SDL canvas to draw on and reads single pixels back for checks.
 */
#pragma once

#include <SDL.h>

#include "engine/core/SdlHandles.h"

// A software renderer drawing into an RGBA surface: the path a window takes, without one.
struct HeadlessCanvas {
    // Declared before the renderer, which draws into it, so it is created first and destroyed
    // last.
    engine::SurfacePtr surface;
    engine::RendererPtr renderer;

    HeadlessCanvas(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}

    SDL_Renderer* Sdl() const { return renderer.get(); }
    void Clear(Uint8 r, Uint8 g, Uint8 b) {
        SDL_SetRenderDrawColor(Sdl(), r, g, b, 255);
        SDL_RenderClear(Sdl());
    }
    SDL_Color At(int x, int y) const {
        Uint8 r, g, b, a;
        // pitch counts bytes, so the row is found before the cast to 32-bit pixels; x and y must
        // lie inside the surface.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
};
