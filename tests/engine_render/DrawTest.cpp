/*
 * Covers the drawing path from camera arithmetic to pixels. The first tests check the view's
 * conversions and the shake offsets as plain numbers. The sprite batch tests then draw into a 100
 * × 100 headless canvas, with a view where one world unit is one pixel, and read single pixels
 * back to tell what was drawn where.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/CameraShake.h"
#include "engine/render/CameraView.h"
#include "engine/render/SpriteBatch.h"
#include "support/HeadlessCanvas.h"

namespace {

using engine::CameraView;

TEST(CameraView, ScreenAndWorldConvertBothWays) {
    const CameraView view{10, 2, 5, 1080, 1920};  // 192 pixels a unit
    struct Case {
        float sx, sy, wx, wy;
    };
    // The view shows 5 units each way from its centre, so 1920 / 10 = 192 pixels a unit. A point
    // 192 right of and 384 below the centre is one unit right and two down: (11, 0).
    const Case cases[] = {
        {540, 960, 10, 2},
        {0, 0, 10 - 540 / 192.0f, 7},
        {1080, 1920, 10 + 540 / 192.0f, -3},
        {540 + 192, 960 + 384, 11, 0},
    };
    for (const auto& c : cases) {
        float wx, wy, sx, sy;
        view.ScreenToWorld(c.sx, c.sy, wx, wy);
        EXPECT_NEAR(wx, c.wx, 1e-4f);
        EXPECT_NEAR(wy, c.wy, 1e-4f);
        view.WorldToScreen(c.wx, c.wy, sx, sy);
        EXPECT_NEAR(sx, c.sx, 1e-2f);
        EXPECT_NEAR(sy, c.sy, 1e-2f);
    }
}

TEST(CameraShake, StaysWithinItsStrengthAndSettles) {
    engine::CameraShake shake;
    shake.Start(0.2f, 0.3f, 0.1f, 10, 90, true);
    float largest = 0;
    // Twenty steps of 1/60 s cover 0.33 s, more than the 0.2 passed to Start, so the shake has
    // ended after the loop and both offsets must be exactly zero.
    for (int i = 0; i < 20; ++i) {
        shake.Update(1.0f / 60);
        EXPECT_LE(std::abs(shake.OffsetX()), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(shake.OffsetY()), 0.1f + 1e-5f);
        largest = std::max(largest, std::abs(shake.OffsetX()));
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.OffsetX(), 0.0f);
    EXPECT_EQ(shake.OffsetY(), 0.0f);
}

struct Canvas : HeadlessCanvas {
    Canvas() : HeadlessCanvas(100, 100) {}
};

// 4×2 pixels: left half red, right half blue.
engine::Sprite TwoColourSprite() {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    engine::Sprite sprite;
    // The image takes over the surface here, so both halves have to be filled before the move.
    sprite.image = std::make_shared<engine::Image>(std::move(s), "two");
    sprite.rect = {0, 0, 4, 2};
    sprite.pixelsPerUnit = 1;
    return sprite;
}

TEST(SpriteBatch, DrawsThroughTheCameraWithFlipAndScrolledOffset) {
    Canvas canvas;
    ASSERT_TRUE(canvas.renderer);
    engine::SpriteBatch batch(canvas.Sdl());
    const CameraView view{0, 0, 50, 100, 100};  // one pixel a unit, world origin at (50, 50)
    const auto sprite = TwoColourSprite();
    struct Case {
        float scaleX, offsetU;
        bool leftRed;
    };
    // A negative scale mirrors the sprite and swaps the colours. An offset of 0.5 scrolls by half
    // the image and swaps them too; 1.5 wraps round to the same picture as 0.5, and 1.0 to the
    // unscrolled one.
    const Case cases[] = {
        {10, 0, true}, {-10, 0, false}, {10, 0.5f, false}, {10, 1.5f, false}, {10, 1.0f, true}};
    for (const auto& c : cases) {
        SDL_SetRenderDrawColor(canvas.Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.Sdl());
        batch.Draw(view, {&sprite, 0, 0, 0, c.scaleX, 10, {255, 255, 255, 255}, c.offsetU, 0});
        SDL_RenderPresent(canvas.Sdl());
        // 40×20 pixels centred on (50, 50).
        const SDL_Color left = canvas.At(40, 50), right = canvas.At(60, 50), outside = canvas.At(50, 70);
        EXPECT_EQ(left.r, c.leftRed ? 255 : 0) << "scale " << c.scaleX << " offset " << c.offsetU;
        EXPECT_EQ(right.b, c.leftRed ? 255 : 0) << "scale " << c.scaleX << " offset " << c.offsetU;
        EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    }
}

TEST(SpriteBatch, ParticlesFadeTowardsTheirEndAlpha) {
    Canvas canvas;
    engine::SpriteBatch batch(canvas.Sdl());
    const CameraView view{0, 0, 50, 100, 100};
    engine::Particle young, old;
    young.x = -20;
    old.x = 20;
    young.size = old.size = 6;
    young.lifetime = old.lifetime = 1;
    // An age equal to the lifetime puts this particle at its very end, where the end alpha of 0
    // leaves the black background at x 50 + 20. The young one at 50 - 20 is still opaque.
    old.age = 1;
    const engine::Particle ps[] = {young, old};
    SDL_SetRenderDrawColor(canvas.Sdl(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.Sdl());
    batch.DrawParticles(view, nullptr, ps, {255, 255, 255, 255}, 0.0f);
    EXPECT_EQ(canvas.At(30, 50).g, 255);
    EXPECT_EQ(canvas.At(70, 50).g, 0);
}

}  // namespace
