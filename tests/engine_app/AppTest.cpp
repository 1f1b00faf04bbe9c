/*
 * Runs the application loop without a window, one StepFrame at a time, and checks rendering,
 * pausing, touch filtering and fixed steps. Input is pushed onto the SDL event queue and takes
 * effect when the next StepFrame handles it. Helper components paint a known shape or record pause
 * notices, and the assertions read pixels, counters or recorded lists afterwards.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine_scene/SceneTestSupport.h"

using engine::App;
using engine::AppConfig;
using engine::GameObject;

namespace {

// A tenth of the 1080 × 1920 logical size on each axis, which keeps the frame small while its
// proportions stay the same.
AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    c.width = 108;
    c.height = 192;
    return c;
}

// Paints a red square at a logical spot each render phase.
struct Painter : engine::Component {
    // Kept so that OnDisable removes exactly this hook and no painting goes on after the component
    // is off.
    engine::FrameHooks::HookId hook = 0;
    void OnEnable() override {
        hook = engine::FrameHooks::Add(engine::FramePhase::Render, 0, "painter", [] {
            SDL_Renderer* r = App::Current()->Renderer();
            SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
            const SDL_Rect box{0, 0, 540, 960};  // the top-left quarter in logical pixels
            SDL_RenderFillRect(r, &box);
        });
    }
    void OnDisable() override { engine::FrameHooks::Remove(hook); }
};

// Keeps the notices in order, so a repeated pause would show as an extra entry.
struct PauseSpy : engine::Component {
    std::vector<bool> pauses;
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    // Expects 4 bytes per pixel, so callers convert the surface first. The row step comes from
    // pitch, which may be larger than the width times 4.
    const Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

}  // namespace

class AppRun : public SceneTest {};

TEST_F(AppRun, HeadlessFrameSteppedAndSavedAsPng) {
    App app(Headless());
    GameObject::Create("Painter")->AddComponent<Painter>();
    app.StepFrame(1.f / 60);
    const auto file = std::filesystem::path(testing::TempDir()) / "headless_frame.png";
    app.SaveScreenshot(file);

    // The deleter frees the surface even when the assertion below leaves the test early.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(file.string().c_str()),
                                                                SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    EXPECT_EQ(rgba->w, 108);
    EXPECT_EQ(rgba->h, 192);
    // The logical box of 540 × 960 covers 54 × 96 real pixels, so (20, 40) lies inside it and (80,
    // 150) outside.
    const SDL_Color painted = PixelAt(rgba.get(), 20, 40);
    const SDL_Color backdrop = PixelAt(rgba.get(), 80, 150);
    EXPECT_EQ(painted.r, 255);
    EXPECT_EQ(painted.g, 0);
    EXPECT_EQ(backdrop.r, app.Config().background.r);
    EXPECT_EQ(backdrop.b, app.Config().background.b);
    // Saving the screenshot must not advance the frame count.
    EXPECT_EQ(engine::Time::FrameCount(), 1u);
}

TEST_F(AppRun, BackgroundAndBackCountsRealTimeAway) {
    double clock = 100;
    AppConfig config = Headless();
    // Reads the local variable by reference, so a later assignment to clock moves the
    // application's real time.
    config.realClock = [&] { return clock; };
    App app(config);
    auto* spy = GameObject::Create("Spy")->AddComponent<PauseSpy>();
    std::vector<double> away;
    app.AddPauseListener([&](bool paused, double seconds) {
        // Only the return is recorded, since that is when the length of the stay is known.
        if (!paused) away.push_back(seconds);
    });

    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);  // the second notice of the same stay changes nothing
    app.StepFrame(1.f / 60);
    EXPECT_TRUE(app.Paused());
    // Moved before the return is handled: 130.5 - 100 gives the 30.5 seconds reported.
    clock = 130.5;
    Push(SDL_APP_DIDENTERFOREGROUND);
    // The whole gap is passed in as frame time on purpose, to show that the delta is held to its
    // maximum.
    app.StepFrame(30.5f);
    EXPECT_EQ(spy->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(away, (std::vector<double>{30.5}));
    EXPECT_LE(engine::Time::UnscaledDeltaTime(), engine::Time::MaxDeltaTime())
        << "no giant step after the stay";
}

TEST_F(AppRun, SingleTouchPassesOnlyTheFirstFinger) {
    App app(Headless());
    app.SetMultiTouch(false);
    std::vector<SDL_FingerID> downs;
    app.AddEventHandler([&](const SDL_Event& e) {
        // Collects lifts as well as touches, so each finger that gets through leaves two entries
        // once it is raised.
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) downs.push_back(e.tfinger.fingerId);
    });
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        SDL_PushEvent(&e);
    };
    // Finger 2 is dropped while finger 1 is held, and so is its lift. After finger 1 goes up,
    // finger 2 counts as the first finger, giving 1, 1, 2.
    finger(SDL_FINGERDOWN, 1);
    finger(SDL_FINGERDOWN, 2);
    finger(SDL_FINGERUP, 2);
    finger(SDL_FINGERUP, 1);
    finger(SDL_FINGERDOWN, 2);
    app.StepFrame(1.f / 60);
    EXPECT_EQ(downs, (std::vector<SDL_FingerID>{1, 1, 2}));
}

TEST_F(AppRun, FixedStepsFollowGameTime) {
    App app(Headless());
    int steps = 0;
    engine::FrameHooks::Add(engine::FramePhase::FixedUpdate, 0, "count", [&] {
        ++steps;
        // Inside a fixed step the delta is the fixed length, not the 1/60 of the frame.
        EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.02f);
    });
    // One second of frames holds 1 / 0.02 = 50 fixed steps, so some frames take none.
    for (int i = 0; i < 60; ++i)
        app.StepFrame(1.f / 60);
    EXPECT_EQ(steps, 50);
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i)
        app.StepFrame(1.f / 60);
    EXPECT_EQ(steps, 50) << "a stopped clock takes no physics steps";
}
