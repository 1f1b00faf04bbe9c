/*
 * Draws text blocks into a surface in memory and judges the result by counting pixels that stand
 * out from the background. The fixture clears the canvas to a known colour, and Ink compares
 * against that same colour, so the two have to change together. Other tests count layouts and
 * rasters to see when a block reuses its work, or check that its textures cope with the loss of
 * their renderer. Two tests also save their picture for viewing.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/text/IconAtlas.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using engine::SurfacePtr;
using engine::text::TextBlock;
using engine::text::TextStyle;

class TextRender : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888));
        // The software renderer writes straight into the canvas, so its pixels can be read without
        // a window. It keeps using the surface, which must therefore outlive it.
        renderer_.reset(SDL_CreateSoftwareRenderer(canvas_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer_.get(), 24, 28, 40, 255);
        SDL_RenderClear(renderer_.get());
    }
    void TearDown() override {
        // The renderer goes before the surface it draws on, and both before SDL_Quit.
        renderer_.reset();
        canvas_.reset();
        SDL_Quit();
    }

    // Pixels in the rectangle that differ clearly from the background.
    int Ink(SDL_Rect r) const {
        int count = 0;
        // Clamped to the canvas, so callers may pass rectangles that reach past its edges.
        for (int y = std::max(0, r.y); y < std::min(canvas_->h, r.y + r.h); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(canvas_->pixels) + y * canvas_->pitch);
            for (int x = std::max(0, r.x); x < std::min(canvas_->w, r.x + r.w); ++x) {
                const std::uint32_t p = row[x];
                // Sum of the distances to the background 24, 28, 40 in each channel. A pixel of
                // 60, 60, 70 gives 36 + 32 + 30 = 98 and counts; faint edges of glyphs stay below
                // the limit.
                const int d = std::abs(int((p >> 16) & 0xFF) - 24) + std::abs(int((p >> 8) & 0xFF) - 28) +
                              std::abs(int(p & 0xFF) - 40);
                if (d > 90) ++count;
            }
        }
        return count;
    }

    void Save(const char* name) const {
        // SDL allocates this path, so SDL_free has to release it. When it is null the picture goes
        // to the current directory.
        std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
        const std::string path = std::string(base ? base.get() : "./") + name;
        EXPECT_EQ(IMG_SavePNG(canvas_.get(), path.c_str()), 0) << IMG_GetError();
    }

    SurfacePtr canvas_;
    engine::RendererPtr renderer_;
};

TEST_F(TextRender, LabelInksWhereItsTextIs) {
    TextBlock label(&textest::System());
    TextStyle style;
    style.fontSize = 36;
    style.color = {240, 240, 240, 255};
    label.SetStyle(style);
    label.SetWidth(560);
    label.SetText(
        "<size=110%><b><#66FF66>精良长剑</color></b></size>\n伤害:<b>1.5K</b> <sprite=1>\n"
        "<#999999><i>无词缀</i></color>，再升<b>10</b>级突破。");
    label.Draw(renderer_.get(), 40, 30);

    TextBlock world(&textest::System());
    TextStyle outlined;
    outlined.fontSize = 48;
    outlined.color = {255, 230, 90, 255};
    outlined.outlineWidth = 3;
    outlined.outlineColor = {120, 20, 10, 255};
    world.SetStyle(outlined);
    world.SetText("<sprite=9>12.5M");
    // The anchor 0.5, 0.5 puts the middle of the text at (480, 300), which is also the middle of
    // the last rectangle checked below.
    world.DrawAt(renderer_.get(), {480, 300}, {0.5f, 0.5f}, 1.5f);
    SDL_RenderPresent(renderer_.get());
    Save("engine_text_label.png");

    // The same width as set above, so the size matches what was drawn.
    const SDL_FPoint size = label.Measure(560);
    // The text has three lines, each at least as high as its font size of 36.
    ASSERT_GT(size.y, 3 * 36);
    EXPECT_GT(Ink({40, 30, int(size.x), int(size.y)}), 1500);
    // Nothing left of the label or below the world text.
    EXPECT_EQ(Ink({0, 0, 38, 360}), 0);
    EXPECT_EQ(Ink({0, 30 + int(size.y) + 4, 330, 360}), 0);
    EXPECT_GT(Ink({330, 240, 300, 120}), 800);
}

TEST_F(TextRender, UnchangedBlockIsNotRebuilt) {
    TextBlock label(&textest::System());
    label.SetText("<b>升级</b>装备");
    label.Draw(renderer_.get(), 0, 0);
    // Place, scale and opacity are applied when drawing, so they need no new raster.
    label.Draw(renderer_.get(), 10, 10, 2.f, 0.5f);
    // Setting the same text again, and then the same width, must not mark the block as changed.
    label.SetText("<b>升级</b>装备");
    label.SetWidth(0);
    label.Measure(0);
    label.Draw(renderer_.get(), 0, 0);
    EXPECT_EQ(label.LayoutCount(), 1u);
    EXPECT_EQ(label.RasterCount(), 1u);

    label.SetText("<b>升级</b>技能");
    label.Draw(renderer_.get(), 0, 0);
    EXPECT_EQ(label.RasterCount(), 2u);
    TextStyle red;
    // A change of colour alone also needs a new raster.
    red.color = {255, 0, 0, 255};
    label.SetStyle(red);
    label.Draw(renderer_.get(), 0, 0);
    EXPECT_EQ(label.RasterCount(), 3u);
}

TEST_F(TextRender, BlocksOutliveTheirRenderer) {
    TextBlock kept(&textest::System());
    kept.SetText("保留");
    kept.Draw(renderer_.get(), 0, 0);
    // The texture moves along with the block, and from here on only the new owner may release it.
    TextBlock moved = std::move(kept);
    ASSERT_NE(moved.Texture(renderer_.get()), nullptr);
    // Must come before the renderer is destroyed, because SDL frees a renderer's textures with it
    // and the block would be left holding a dead pointer.
    TextBlock::ReleaseTextures(renderer_.get());
    renderer_.reset();  // under AddressSanitizer, a texture freed twice here would fail the test
    renderer_.reset(SDL_CreateSoftwareRenderer(canvas_.get()));
    moved.Draw(renderer_.get(), 0, 0);
    // The first raster was lost with its renderer, so drawing on the new one makes a second.
    EXPECT_EQ(moved.RasterCount(), 2u);
}

TEST_F(TextRender, AlphaFadesTheText) {
    TextBlock label(&textest::System());
    label.SetText("能量不足");
    label.Draw(renderer_.get(), 10, 10, 1.f, 0.f);
    // At zero opacity the canvas keeps its background, so ink found after the next draw comes from
    // that draw alone.
    EXPECT_EQ(Ink({0, 0, 640, 360}), 0);
    label.Draw(renderer_.get(), 10, 10, 1.f, 1.f);
    EXPECT_GT(Ink({0, 0, 640, 360}), 200);
}

TEST_F(TextRender, GameIconAtlasHoldsEveryIndexTheTextsUse) {
    auto atlas = engine::text::IconAtlas::Load();
    // 4 is left out because the atlas has no such icon, as checked after the loop.
    for (int index : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}) {
        const SDL_Rect* rect = atlas.Find(index);
        ASSERT_NE(rect, nullptr) << index;
        EXPECT_GT(rect->w, 0);
    }
    EXPECT_EQ(atlas.Find(4), nullptr);

    // A separate system, so these icons do not replace those of the shared one. It is declared
    // before the label that points to it and so is destroyed after it.
    engine::text::TextSystem system;
    // The atlas is moved away here, so the lookups above have to come first.
    system.SetIcons(std::move(atlas));
    TextBlock label(&system);
    TextStyle style;
    style.fontSize = 40;
    label.SetStyle(style);
    label.SetWidth(600);
    label.SetText(
        "<sprite=0>1.5K <sprite=1>+320 <sprite=2>12 <sprite=3>40\n<sprite=5>20 <sprite=6>3 <sprite=7>1 "
        "<sprite=8>未解锁\n<sprite=9>暴击 <sprite=10> 观看广告");
    label.Draw(renderer_.get(), 20, 20);
    SDL_RenderPresent(renderer_.get());
    Save("engine_text_icons.png");
    const SDL_FPoint size = label.Measure(600);
    EXPECT_GT(Ink({20, 20, int(size.x), int(size.y)}), 3000);
}

}  // namespace
