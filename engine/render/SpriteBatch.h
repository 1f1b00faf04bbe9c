#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/core/SdlHandles.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/Sprite.h"

namespace engine {

// One sprite to draw: the pivot's world position, rotation in degrees counter-clockwise, scale (negative
// flips), tint, and a texture offset in fractions of the sprite that scrolls the picture with wrap-around.
struct SpriteDraw {
    const Sprite* sprite = nullptr;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    SDL_Color color{255, 255, 255, 255};
    float offsetU = 0, offsetV = 0;
};

// Draws sprites and particles through a camera onto one SDL renderer, keeping a texture per image.
// Must be destroyed before its renderer.
class SpriteBatch {
public:
    explicit SpriteBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    // Throws when the renderer cannot make the texture.
    SDL_Texture* TextureOf(const Image& image);

    void Draw(const CameraView& view, const SpriteDraw& d);
    // A particle is its sprite (or a filled square without one) of its size in world units (the sprite's
    // height; its width keeps the sprite's aspect), its alpha
    // fading from the colour's to color.a × endAlpha over its life.
    void DrawParticles(const CameraView& view, const Sprite* sprite, std::span<const Particle> particles,
                       SDL_Color color, float endAlpha);

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, TexturePtr> textures_;
};

}  // namespace engine
