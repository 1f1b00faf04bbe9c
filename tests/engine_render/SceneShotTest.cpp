/*
 * Renders whole scenes through a headless App, saves a screenshot, loads it back and compares
 * pixels with the expected colours. The first test places sprites, an animation, particles and
 * text around a following camera, then converts world points to pixels to look at each of them.
 * The second counts glyph and outline pixels of one text before and after fading it. The render
 * system is installed on the App's renderer before any frame is stepped, and uninstalled in the
 * teardown.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/app/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineReset.h"

namespace {

using engine::GameObject;

engine::Sprite Square(SDL_Color c) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    engine::Sprite sprite;
    sprite.image = std::make_shared<engine::Image>(std::move(s), "square");
    sprite.rect = {0, 0, 100, 100};
    return sprite;  // one world unit square at 100 pixels a unit
}

// Any two of these differ by at least 40 in some channel, which is what lets Near tell them apart.
// A new colour has to keep that distance.
constexpr SDL_Color kRed{230, 20, 20, 255}, kBlue{20, 20, 230, 255}, kYellow{240, 240, 0, 255},
    kGreen{0, 220, 0, 255}, kWhite{255, 255, 255, 255}, kMagenta{230, 0, 230, 255};

class SceneShot : public ::testing::Test {
protected:
    void TearDown() override {
        // The teardown also runs when an ASSERT ends the test early, so the render system is
        // uninstalled then too.
        engine::RenderSystem::Uninstall();
        ResetEngine();
    }
};

GameObject* SpriteAt(const char* name, engine::Vec3 at, SDL_Color c, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = Square(c);
    sr->sortingOrder = order;
    return go;
}

// One file per process: another test run on the machine may write or remove the same name meanwhile.
std::filesystem::path ShotFile(const char* stem) {
    // The inner brackets matter: they make a std::string first, since a plain stem + "-" would add
    // two pointers and not compile.
    return std::filesystem::temp_directory_path() / (stem + ("-" + std::to_string(::getpid())) + ".png");
}

bool Near(SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

TEST_F(SceneShot, HeadlessSceneShowsSpritesAnimationTextAndParticlesWhereTheCameraPutsThem) {
    engine::AppConfig config;
    config.headless = true;
    config.width = 216;  // a fifth of the logical 1080×1920: twenty pixels a world unit
    config.height = 384;
    config.background = {0, 0, 0, 255};
    engine::App app(config);
    engine::RenderSystem::Install(app.Renderer());

    // The hero at x 10, framed at a quarter of the width: the camera centre goes to 10 + 0.25 × 10.8.
    GameObject* hero = SpriteAt("hero", {10, 0, 0}, kWhite);
    GameObject* cam = GameObject::Create("camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->screenX = 0.25f;
    camera->Follow(hero);
    // The view is 216 / 20 = 10.8 units wide. A hero at a quarter of the width is 2.7 units left
    // of the centre, so the centre is at 12.7 and the hero at pixel 108 - 54 = 54.
    const float cx = 10 + 0.25f * 10.8f;

    SpriteAt("red", {cx - 3, 4, 0}, kRed);
    SpriteAt("blue", {cx + 3, 4, 0}, kBlue, 1);
    // Yellow is created after blue at the same place, so blue on top can't come from creation
    // order.
    SpriteAt("yellow", {cx + 3, 4, 0}, kYellow, 0);  // under the blue one by sorting order

    GameObject* anim = SpriteAt("anim", {cx, 6, 0}, kWhite);
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip blink;
    blink.name = "Blink";
    blink.frames = {Square(kWhite), Square(kMagenta)};
    blink.frameRate = 2;
    controller->states.push_back(blink);
    anim->AddComponent<engine::Animator>()->SetController(controller);

    GameObject* fx = GameObject::Create("sparks");
    fx->SetPosition({cx, -4, 0});
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->startLifetime = {10, 10};
    ps->startSpeed = {0, 0};
    ps->startSize = {0.3f, 0.3f};
    ps->radius = 0.5f;
    ps->rateOverTime = 100;
    ps->startColor = kGreen;

    GameObject* label = GameObject::Create("label");
    label->SetPosition({cx, -7.5f, 0});
    auto* text = label->AddComponent<engine::WorldText>();
    text->SetText("<sprite=0>+99");
    text->SetFontSize(10);
    text->color = engine::Color::FromBytes(kYellow.r, kYellow.g, kYellow.b);

    // At two frames a second the second frame lasts from 0.5 to 1.0 s. Stopping halfway through it
    // leaves room for a step more or less.
    for (int i = 0; i < 45; ++i)
        app.StepFrame(1.0f / 60);  // 0.75 s: the blink shows its second frame

    const auto file = ShotFile("tolvane_scene_shot");
    app.SaveScreenshot(file);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    auto at = [&](float wx, float wy) {
        // World to shot pixels: centre (108, 192), twenty pixels a unit, y down.
        const int x = static_cast<int>(108 + (wx - cx) * 20), y = static_cast<int>(192 - wy * 20);
        SDL_Color c{};
        // The pitch is in bytes and may include padding, so the row length is pitch / 4 and not
        // the width. This needs the four-byte pixels of the conversion above. Nothing checks the
        // range, so the points asked for must lie inside the shot.
        const Uint32 px = static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
        SDL_GetRGBA(px, rgba->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_TRUE(Near(at(10, 0), kWhite)) << "the followed hero at a quarter of the width";
    EXPECT_NEAR(108 + (10 - cx) * 20, 54, 0.5);
    EXPECT_TRUE(Near(at(cx - 3, 4), kRed));
    EXPECT_TRUE(Near(at(cx + 3, 4), kBlue)) << "higher sorting order on top";
    EXPECT_TRUE(Near(at(cx, 6), kMagenta)) << "the animation's second frame";
    EXPECT_TRUE(Near(at(cx - 5, -4), SDL_Color{0, 0, 0, 255})) << "background away from everything";

    int green = 0;
    // Steps of 0.1 unit are two pixels, giving about 13 × 13 samples. The particles lie at random
    // places, so only a minimum count is asked for.
    for (float y = -4.6f; y <= -3.4f; y += 0.1f) {
        for (float x = cx - 0.6f; x <= cx + 0.6f; x += 0.1f)
            green += Near(at(x, y), kGreen);
    }
    EXPECT_GT(green, 20) << "particles around their emitter";
    // With a radius of 0.5 and a size of 0.3 the green reaches down to about -4.65, well short of
    // -6.
    EXPECT_FALSE(Near(at(cx, -6), kGreen)) << "and nowhere past its radius";

    int yellow = 0;
    // Steps of 0.05 unit are one pixel, so thin strokes are not stepped over.
    for (float y = -8; y <= -7; y += 0.05f) {
        for (float x = cx - 2; x <= cx + 2; x += 0.05f)
            yellow += Near(at(x, y), kYellow);
    }
    EXPECT_GT(yellow, 30) << "the world text's glyphs";
    if (!std::getenv("TOLVANE_KEEP_SHOTS")) std::filesystem::remove(file);
}

TEST_F(SceneShot, WorldTextDrawsWithItsOutlineAndFades) {
    engine::AppConfig config;
    config.headless = true;
    config.width = 540;  // fifty pixels a world unit
    config.height = 960;
    // This background is near neither white nor black: its red and green are 40 away from black,
    // and Near wants less than 40. A darker one would be counted as outline.
    config.background = {40, 40, 160, 255};
    engine::App app(config);
    engine::RenderSystem::Install(app.Renderer());
    GameObject::Create("camera")->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    GameObject* go = GameObject::Create("damage");
    auto* text = go->AddComponent<engine::WorldText>();
    text->SetText("<sprite=9>1234");
    text->SetFontSize(10);  // a line about one unit high
    text->outlineWidth = 6;

    // Steps one frame, shoots it and counts the pixels near the wanted colour inside the text box;
    // a match outside the box fails the test. An unreadable shot gives -1, which fails each
    // comparison below as well. It uses EXPECT and a return because ASSERT can't be used in a
    // function that returns a value.
    auto count = [&](SDL_Color want) {
        app.StepFrame(1.0f / 60);
        const auto file = ShotFile("tolvane_text_shot");
        app.SaveScreenshot(file);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(file.c_str()),
                                                                      SDL_FreeSurface);
        EXPECT_TRUE(shot) << IMG_GetError();
        if (!shot) return -1;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
            SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        if (!std::getenv("TOLVANE_KEEP_SHOTS")) std::filesystem::remove(file);
        int n = 0, outside = 0;
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                SDL_Color c{};
                SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x], rgba->format, &c.r,
                            &c.g, &c.b, &c.a);
                if (!Near(c, want)) continue;
                // The text box: about one unit high around the centre (270, 480).
                if (std::abs(y - 480) <= 40 && std::abs(x - 270) <= 200) {
                    ++n;
                } else {
                    ++outside;
                }
            }
        }
        EXPECT_EQ(outside, 0);
        return n;
    };
    EXPECT_GT(count(kWhite), 100) << "the glyphs";
    EXPECT_GT(count({0, 0, 0, 255}), 100) << "their outline";
    // Each count writes to the same file name, so with shots kept, the faded frame would overwrite
    // the picture that shows the text.
    if (std::getenv("TOLVANE_KEEP_SHOTS")) return;
    text->SetAlpha(0);
    EXPECT_EQ(count(kWhite), 0);
}

}  // namespace
