#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Template.h"
#include "engine/ui/TextElement.h"

using namespace engine::ui;

namespace {

// A software renderer on a surface, the same path a window takes.
struct Canvas {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    Canvas(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawColor(sdl, 20, 30, 40, 255);
        SDL_RenderClear(sdl);
    }
    ~Canvas() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
}

}  // namespace

TEST(Render, DrawsBoxesBordersClipsTransformsAndMeshes) {
    Panel panel(200, 200);
    auto doc = Template::Parse(R"(
        <Doc>
            <Element name="Red" style="position: absolute; left: 10px; top: 10px; width: 50px; height: 50px;
                                       background-color: #ff0000; border-width: 4px; border-color: #ffffff;"/>
            <Element name="Clip" style="position: absolute; left: 100px; top: 10px; width: 40px; height: 40px; overflow: hidden;">
                <Element style="position: absolute; left: 0; top: 0; width: 90px; height: 90px; background-color: #00ff00;"/>
            </Element>
            <Element name="Moved" style="position: absolute; left: 10px; top: 100px; width: 20px; height: 20px;
                                         background-color: #0000ff; translate: 30px 0; scale: 2 2;"/>
            <Element name="Faded" style="position: absolute; left: 150px; top: 150px; width: 40px; height: 40px;
                                         background-color: #ffffff; opacity: 0.5;"/>
            <Element name="Mesh" style="position: absolute; left: 100px; top: 100px; width: 40px; height: 40px;"/>
        </Doc>)");
    panel.Root().Add(doc->Instantiate());
    auto* mesh = panel.Root().Q("Mesh");
    mesh->generateVisualContent = [](MeshWriteData& m, const DrawContext& ctx) {
        m.Allocate(3, 3);
        const SDL_Color yellow{255, 255, 0, 255};
        m.SetVertex(0, {{0, 0}, yellow});
        m.SetVertex(1, {{ctx.rect.width, 0}, yellow});
        m.SetVertex(2, {{0, ctx.rect.height}, yellow});
        for (std::uint16_t i = 0; i < 3; ++i)
            m.SetIndex(i, i);
    };
    Canvas canvas(200, 200);
    {
        Renderer renderer(canvas.sdl);
        renderer.Draw(panel);
        SDL_RenderPresent(canvas.sdl);
    }
    EXPECT_TRUE(Near(canvas.At(35, 35), 255, 0, 0));
    EXPECT_TRUE(Near(canvas.At(11, 35), 255, 255, 255));  // the border
    EXPECT_TRUE(Near(canvas.At(120, 30), 0, 255, 0));
    EXPECT_TRUE(Near(canvas.At(145, 30), 20, 30, 40));  // clipped away
    // 20 px scaled twice about its centre and moved 30 px: x 30..70, y 90..130.
    EXPECT_TRUE(Near(canvas.At(32, 92), 0, 0, 255));
    EXPECT_TRUE(Near(canvas.At(25, 110), 20, 30, 40));
    EXPECT_TRUE(Near(canvas.At(170, 170), 137, 142, 147));  // half white over the background
    EXPECT_TRUE(Near(canvas.At(105, 105), 255, 255, 0));
    EXPECT_TRUE(Near(canvas.At(135, 135), 20, 30, 40));  // the other half of the square
}

TEST(Render, LabelsDrawTheirText) {
    Panel panel(300, 100);
    auto* label = panel.Root().Make<Label>("金币 123");
    label->Style().Set(Property::Color, Color::White());
    label->Style().SetFontSize(40);
    Canvas canvas(300, 100);
    Renderer renderer(canvas.sdl);
    renderer.Draw(panel);
    EXPECT_GT(label->Width(), 60);
    EXPECT_GT(label->Height(), 30);
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (canvas.At(x, y).r > 200) ++lit;
    EXPECT_GT(lit, 100);
    // Nothing changed: the next frame measures no text.
    const auto measures = panel.Stats().textMeasures;
    panel.Update(0.016f);
    renderer.Draw(panel);
    EXPECT_EQ(panel.Stats().textMeasures, measures);
}

TEST(Render, IconsAreSubRectanglesOfASheetWithTint) {
    // A two-cell sheet: red on the left, white on the right.
    engine::SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<Uint32*>(sheet->pixels);
    px[0] = SDL_MapRGBA(sheet->format, 255, 0, 0, 255);
    px[1] = SDL_MapRGBA(sheet->format, 255, 255, 255, 255);
    engine::Sprite white;
    white.image = std::make_shared<engine::Image>(std::move(sheet), "test-sheet");
    white.rect = {1, 0, 1, 1};

    Panel panel(100, 100);
    auto* icon = panel.Root().Make<Element>();
    icon->Style().SetWidth(Length::Px(40));
    icon->Style().SetHeight(Length::Px(40));
    icon->Style().SetBackgroundImage(ImageRef::FromSprite(white));
    auto* tinted = panel.Root().Make<Element>();
    tinted->Style().SetWidth(Length::Px(40));
    tinted->Style().SetHeight(Length::Px(40));
    tinted->Style().SetBackgroundImage(ImageRef::FromSprite(white));
    tinted->Style().Set(Property::BackgroundTint, Color::Rgba(0, 1, 0));
    Canvas canvas(100, 100);
    Renderer renderer(canvas.sdl);
    renderer.Draw(panel);
    EXPECT_TRUE(Near(canvas.At(20, 20), 255, 255, 255));  // only the right cell, stretched
    EXPECT_TRUE(Near(canvas.At(20, 60), 0, 255, 0));
}

TEST(Render, ContainKeepsThePicturesShapeAndCoverFillsTheBox) {
    engine::SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(wide.get(), nullptr, SDL_MapRGBA(wide->format, 255, 255, 255, 255));
    ImageRef image;
    image.image = std::make_shared<engine::Image>(std::move(wide), "wide");
    Panel panel(100, 100);
    auto* contain = panel.Root().Make<Element>();
    auto* cover = panel.Root().Make<Element>();
    for (auto* e : {contain, cover}) {
        e->Style().SetWidth(Length::Px(40));
        e->Style().SetHeight(Length::Px(40));
        e->Style().SetBackgroundImage(image);
    }
    contain->Style().Set(Property::BackgroundSize, static_cast<int>(BackgroundSize::Contain));
    cover->Style().Set(Property::BackgroundSize, static_cast<int>(BackgroundSize::Cover));
    Canvas canvas(100, 100);
    Renderer renderer(canvas.sdl);
    renderer.Draw(panel);
    EXPECT_TRUE(Near(canvas.At(20, 5), 20, 30, 40));  // a band above the contained picture
    EXPECT_TRUE(Near(canvas.At(20, 20), 255, 255, 255));
    EXPECT_TRUE(Near(canvas.At(20, 45), 255, 255, 255));  // cover reaches the top
}
