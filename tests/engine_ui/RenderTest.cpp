/*
 * Draws small element trees into an off-screen SDL canvas and checks single pixels, so no
 * reference images are needed. Each test builds a Panel, styles its elements through a template or
 * in code, hands the panel to a Renderer made on the canvas's SDL renderer, and reads colours back
 * with At. The canvas is declared before the Renderer, so it outlives it. The sample points are
 * worked out by hand from the boxes, so changing a size or position means working them out again.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Template.h"
#include "engine/ui/TextElement.h"
#include "support/HeadlessCanvas.h"

using namespace engine::ui;
using engine::Color;

namespace {

// Over a dark blue ground, so drawn pixels stand out.
struct Canvas : HeadlessCanvas {
    Canvas(int w, int h) : HeadlessCanvas(w, h) { Clear(20, 30, 40); }
};

// Compares the three colour channels and ignores alpha. A difference of up to 11 passes on each
// channel, which leaves room for blending and rounding: against 137, a value of 148 is near and
// 149 is not.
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
    // The mesh callback can only be set from code, so the element is looked up by name once the
    // document is in the panel and before anything is drawn.
    auto* mesh = panel.Root().Q("Mesh");
    mesh->generateVisualContent = [](MeshWriteData& m, const DrawContext& ctx) {
        // Three vertices and three indices make one triangle. Positions count from the element's
        // own top left corner, so on the box at 100,100 the corners land at (100,100), (140,100)
        // and (100,140).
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
        // The inner scope ends the Renderer's life before the pixels are read, with the frame
        // already presented.
        Renderer renderer(canvas.Sdl());
        renderer.Draw(panel);
        SDL_RenderPresent(canvas.Sdl());
    }
    // The box covers 10 to 60 and its border takes 4 px on each side, so 35,35 is fill, while x =
    // 11 on the next line falls in the left border, 10 to 14.
    EXPECT_TRUE(Near(canvas.At(35, 35), 255, 0, 0));
    EXPECT_TRUE(Near(canvas.At(11, 35), 255, 255, 255));  // the border
    EXPECT_TRUE(Near(canvas.At(120, 30), 0, 255, 0));
    // The child is 90 px wide and would reach x = 190, but its parent hides overflow and ends at x
    // = 140.
    EXPECT_TRUE(Near(canvas.At(145, 30), 20, 30, 40));  // clipped away
    // 20 px scaled twice about its centre and moved 30 px: x 30..70, y 90..130.
    EXPECT_TRUE(Near(canvas.At(32, 92), 0, 0, 255));
    // This point lies in the element's untransformed box, x 10 to 30, which must stay empty. The
    // sample before it also shows that the scale does not multiply the move: 60 px would put the
    // left edge at x = 60.
    EXPECT_TRUE(Near(canvas.At(25, 110), 20, 30, 40));
    // Half of 255 plus half of the ground's 20, 30 and 40 gives 137.5, 142.5 and 147.5.
    EXPECT_TRUE(Near(canvas.At(170, 170), 137, 142, 147));  // half white over the background
    EXPECT_TRUE(Near(canvas.At(105, 105), 255, 255, 0));
    // The slanted edge joins the points whose offsets add up to 40. The previous sample has 5 + 5
    // = 10 and is inside, this one has 35 + 35 = 70 and is outside.
    EXPECT_TRUE(Near(canvas.At(135, 135), 20, 30, 40));  // the other half of the square
}

TEST(Render, LabelsDrawTheirText) {
    Panel panel(300, 100);
    auto* label = panel.Root().Make<Label>("金币 123");
    label->Style().Set(Property::Color, Color::White());
    label->Style().SetFontSize(40);
    Canvas canvas(300, 100);
    Renderer renderer(canvas.Sdl());
    renderer.Draw(panel);
    // No width or height is set on the label, and the test runs no layout itself, so these sizes
    // are there because drawing the panel brought the layout up to date.
    EXPECT_GT(label->Width(), 60);
    EXPECT_GT(label->Height(), 30);
    // Counts bright pixels instead of sampling fixed ones, since glyph shapes depend on the font.
    // The ground's red is 20, so only the white text can pass 200.
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (canvas.At(x, y).r > 200) ++lit;
    EXPECT_GT(lit, 100);
    // Nothing changed: the next frame measures no text.
    const auto measures = panel.Stats().textMeasures;
    // One more frame of about a sixtieth of a second. The counter was read after the first draw,
    // so any new text measurement in the update or the draw would raise it.
    panel.Update(0.016f);
    renderer.Draw(panel);
    EXPECT_EQ(panel.Stats().textMeasures, measures);
}

TEST(Render, IconsAreSubRectanglesOfASheetWithTint) {
    // A two-cell sheet: red on the left, white on the right.
    engine::SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32));
    // The sheet is a single row of 32-bit pixels, so the two cells are simply px[0] and px[1] and
    // the pitch plays no part.
    auto* px = static_cast<Uint32*>(sheet->pixels);
    px[0] = SDL_MapRGBA(sheet->format, 255, 0, 0, 255);
    px[1] = SDL_MapRGBA(sheet->format, 255, 255, 255, 255);
    engine::Sprite white;
    // The surface is moved into the image here, so the pixels have to be written before this line
    // and neither sheet nor px may be used after it.
    white.image = std::make_shared<engine::Image>(std::move(sheet), "test-sheet");
    // x, y, width and height in sheet pixels: one pixel starting at x = 1, which is the white
    // cell. If the whole sheet were drawn, red would show in the first sample.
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
    // The tint multiplies the picture's colour, so white times (0, 1, 0) comes out as pure green.
    tinted->Style().Set(Property::BackgroundTint, Color::Rgba(0, 1, 0));
    Canvas canvas(100, 100);
    Renderer renderer(canvas.Sdl());
    renderer.Draw(panel);
    EXPECT_TRUE(Near(canvas.At(20, 20), 255, 255, 255));  // only the right cell, stretched
    // The two elements stack in a column, the first at y 0 to 40 and the second at 40 to 80, so y
    // = 60 is the middle of the tinted one.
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
    // Contain takes the smaller scale: for a 4x2 picture in a 40x40 box that is 10, giving 40x20,
    // centred at y 10 to 30. Cover takes the larger, 20, giving 80x40, which fills the height and
    // is cut at the sides.
    contain->Style().Set(Property::BackgroundSize, static_cast<int>(BackgroundSize::Contain));
    cover->Style().Set(Property::BackgroundSize, static_cast<int>(BackgroundSize::Cover));
    Canvas canvas(100, 100);
    Renderer renderer(canvas.Sdl());
    renderer.Draw(panel);
    EXPECT_TRUE(Near(canvas.At(20, 5), 20, 30, 40));  // a band above the contained picture
    EXPECT_TRUE(Near(canvas.At(20, 20), 255, 255, 255));
    // The second box starts at y = 40. A contained picture would only begin at y = 50, so white at
    // 45 tells the two modes apart.
    EXPECT_TRUE(Near(canvas.At(20, 45), 255, 255, 255));  // cover reaches the top
}

TEST(Render, RoundedBordersAndFillsHaveNoGapsAtAnyCorner) {
    // Sizes and radii of the game's frames: odd and even sides, pills, small and large radii.
    struct Case {
        float x, y, w, h, radius, border;
    };
    // Borders wider than the game's, so that the sampled middle of the ring stays clear of the
    // software rasteriser's half-pixel rounding along the curves.
    const Case cases[] = {
        {10, 10, 120, 60, 20, 6}, {10.5f, 20, 141, 48, 24, 6}, {20, 15, 180, 112, 56, 8},
        {5, 7, 901, 400, 28, 6},  {30, 30, 40, 40, 20, 6},     {12, 9, 208, 208, 20, 8},
    };
    for (const auto& c : cases) {
        // The canvas leaves about 10 px beyond the right and bottom edges. For the second case,
        // 10.5 + 141 = 151.5 is cut to 151 and gives a width of 161.
        const int cw = static_cast<int>(c.x + c.w) + 10, ch = static_cast<int>(c.y + c.h) + 10;
        Panel panel(static_cast<float>(cw), static_cast<float>(ch));
        auto* framed = panel.Root().Make<Element>();
        auto& style = framed->Style();
        style.SetPosition(Position::Absolute);
        style.SetLeft(Length::Px(c.x));
        style.SetTop(Length::Px(c.y));
        style.SetWidth(Length::Px(c.w));
        style.SetHeight(Length::Px(c.h));
        style.Set(Property::BorderRadius, c.radius);
        for (auto p : {Property::BorderTopWidth, Property::BorderRightWidth, Property::BorderBottomWidth,
                       Property::BorderLeftWidth})
            style.Set(p, c.border);
        style.Set(Property::BorderColor, Color::White());
        style.Set(Property::BackgroundColor, Color::Rgba(1, 0, 0));
        Canvas canvas(cw, ch);
        {
            Renderer renderer(canvas.Sdl());
            renderer.Draw(panel);
            SDL_RenderPresent(canvas.Sdl());
        }
        // Walk a rounded outline at the given inset; every pixel it passes must have the colour.
        auto walk = [&](float inset, float radius, auto&& want, const char* what) {
            // The outline's edges after moving in by the inset. The radius passed in must already
            // be reduced by the same inset, or the arcs would not run parallel to the frame's
            // corners.
            const float x0 = c.x + inset, y0 = c.y + inset, x1 = c.x + c.w - inset, y1 = c.y + c.h - inset;
            // Arc centres in the order top left, top right, bottom right, bottom left. With y
            // pointing down, growing angles follow the same order, clockwise on screen.
            const float cx[4] = {x0 + radius, x1 - radius, x1 - radius, x0 + radius};
            const float cy[4] = {y0 + radius, y0 + radius, y1 - radius, y1 - radius};
            int misses = 0;
            for (int corner = 0; corner < 4; ++corner) {
                // The quarter arc, then the straight side to the next corner.
                for (int i = 0; i <= 90; ++i) {
                    // Corner 0 runs from pi, its leftmost point, to 1.5 pi, its topmost, in
                    // one-degree steps. The largest radius walked is 56 - 4 = 52, where a degree
                    // is about 0.91 px, so the steps stay under a pixel.
                    const float a = 3.14159265f * (1.f + 0.5f * static_cast<float>(corner) + i / 180.f);
                    const float px = cx[corner] + radius * std::cos(a),
                                py = cy[corner] + radius * std::sin(a);
                    // The counter rises on each miss but only the first three are reported, so a
                    // missing side does not flood the log with hundreds of lines.
                    if (!want(canvas.At(static_cast<int>(px), static_cast<int>(py))) && misses++ < 3)
                        ADD_FAILURE() << what << " missing at " << px << "," << py << " in " << c.w << "x"
                                      << c.h << " r" << c.radius;
                }
                const int next = (corner + 1) % 4;
                // The end of this arc is joined to the start of the next one, half a turn fraction
                // further on. After corner 3 the next is corner 0, which closes the outline.
                const float ex = cx[corner] + radius * std::cos(3.14159265f * (1.5f + 0.5f * corner));
                const float ey = cy[corner] + radius * std::sin(3.14159265f * (1.5f + 0.5f * corner));
                const float fx = cx[next] + radius * std::cos(3.14159265f * (1.f + 0.5f * next));
                const float fy = cy[next] + radius * std::sin(3.14159265f * (1.f + 0.5f * next));
                // The added 1 keeps the division below valid when the side has no length: the
                // 40x40 box with radius 20 is a circle, and its arcs meet directly.
                const int steps = 2 * static_cast<int>(std::hypot(fx - ex, fy - ey)) + 1;  // every half pixel
                for (int i = 0; i <= steps; ++i) {
                    const float px = ex + (fx - ex) * i / steps, py = ey + (fy - ey) * i / steps;
                    if (!want(canvas.At(static_cast<int>(px), static_cast<int>(py))) && misses++ < 3)
                        ADD_FAILURE() << what << " missing at " << px << "," << py << " in " << c.w << "x"
                                      << c.h << " r" << c.radius;
                }
            }
        };
        // Follows the middle of the border ring: a border of 6 and a radius of 20 give an inset of
        // 3 and a radius of 17.
        walk(
            c.border / 2, c.radius - c.border / 2, [](SDL_Color p) { return Near(p, 255, 255, 255); },
            "border");
        // Follows the fill 3 px inside the border's inner edge, clear of the blended pixels. The
        // lower limit of 0 stops the radius going negative when the border is nearly as wide as
        // the radius.
        walk(
            c.border + 3, std::max(0.f, c.radius - c.border - 3),
            [](SDL_Color p) { return Near(p, 255, 0, 0); }, "fill");
    }
}

TEST(Render, RoundedCornersAreAntiAliased) {
    // A button of the game's look: a gold fill in a pale rim, over a dark ground. Hard edges would leave
    // a crop of its corner with the three colours only; blended edges give the steps between them.
    struct Case {
        float radius, border, scale;
    };
    // Covers a pill, whose radius is half the 112 px height, a fill without a border, and two
    // scaled buttons whose edges need not fall on whole pixels.
    for (const Case& c : {Case{56, 4, 1}, Case{28, 0, 1}, Case{20, 3, 0.5f}, Case{36, 3, 0.93f}}) {
        Panel panel(300, 200);
        auto* button = panel.Root().Make<Element>();
        auto& style = button->Style();
        style.SetPosition(Position::Absolute);
        style.SetLeft(Length::Px(20));
        style.SetTop(Length::Px(20));
        style.SetWidth(Length::Px(240));
        style.SetHeight(Length::Px(112));
        style.SetScale(c.scale, c.scale);
        style.Set(Property::BorderRadius, c.radius);
        for (auto p : {Property::BorderTopWidth, Property::BorderRightWidth, Property::BorderBottomWidth,
                       Property::BorderLeftWidth})
            style.Set(p, c.border);
        style.Set(Property::BorderColor, Color::Rgba(1, 0.94f, 0.72f));
        style.Set(Property::BackgroundColor, Color::Rgba(0.91f, 0.73f, 0.29f));
        Canvas canvas(300, 200);
        {
            Renderer renderer(canvas.Sdl());
            renderer.Draw(panel);
            SDL_RenderPresent(canvas.Sdl());
        }
        panel.Layout();
        const Rect r = button->WorldBound();
        std::set<std::uint32_t> colours;
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        // The square to search must cover the corner as drawn, so the radius is scaled too: 20 at
        // a scale of 0.5 gives 10, plus 2 px to spare.
        const int side = static_cast<int>(c.radius * c.scale) + 2;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                const SDL_Color p = canvas.At(x, y);
                // Packs red, green and blue into one number, so that the set keeps one entry for
                // each distinct colour.
                colours.insert(static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 3u) << "radius " << c.radius << " border " << c.border << " scale " << c.scale;
        // Still the fill inside and the ground outside.
        EXPECT_TRUE(Near(canvas.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)),
                         232, 186, 74));
        // The first pixel of the box lies outside the curve. Even for the smallest drawn radius,
        // 10, the arc stays about 4 px away from the corner, measured along the diagonal.
        EXPECT_TRUE(Near(canvas.At(x0, y0), 20, 30, 40));
    }
}
