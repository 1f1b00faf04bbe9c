// The main screen over the battle field, as a player sees it during a fight: the level-up panel open,
// money and experience changing every frame, a skill cooling down and two buffs counting. Prints medians:
//   1. UI update plus layout per frame (the ledger's label writes, the skill bar's clocks, styles, layout)
//      and how many labels were measured again per frame
//   2. the draw of the whole UI on the software renderer, with and without the battle world under it
//   3. the UI's draw on the accelerated renderer a window gets, when there is a display (under a virtual
//      screen: Mesa's software GL); run as `xvfb-run -s "-screen 0 1080x1920x24" bench_screen`
//      (`--window-only` skips 2)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UISystem.h"
#include "support/BattleField.h"
#include "support/MainScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

engine::ui::Panel& Panel() { return engine::ui::UISystem::GetPanel(); }

// One frame of play: the world steps, the ledger changes what the HUD shows, the UI updates and lays out.
// Returns the UI's share in milliseconds.
double PlayFrame(const testsupport::MainScreen& main) {
    engine::Frame::Step(kDt);
    const auto t0 = Clock::now();
    main.Earn();
    Panel().Update(kDt);
    return Ms(t0, Clock::now());
}

struct DrawTimes {
    double ui = 0, worldAndUi = 0, empty = 0;  // empty: a cleared frame presented, the floor under both
};

// Draws `frames` frames on the renderer: the UI alone, then the world under it; each timed to the
// finished picture (a one-pixel read waits for a GPU).
DrawTimes MeasureDraw(SDL_Renderer* sdl, const testsupport::MainScreen& main, bool withWorld, int frames) {
    std::vector<double> ui, both, empty;
    engine::ui::Renderer renderer(sdl);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    auto finish = [&] {
        SDL_RenderPresent(sdl);
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    };
    for (int i = 0; i < frames + 10; ++i) {
        PlayFrame(main);
        const auto tc = Clock::now();
        SDL_SetRenderDrawColor(sdl, 28, 34, 52, 255);
        SDL_RenderClear(sdl);
        finish();
        const auto t0 = Clock::now();
        if (i >= 10) empty.push_back(Ms(tc, t0));
        SDL_RenderClear(sdl);
        renderer.Draw(Panel());
        finish();
        const auto t1 = Clock::now();
        if (withWorld) {
            SDL_RenderClear(sdl);
            engine::RenderSystem::Render();
            renderer.Draw(Panel());
            finish();
        }
        const auto t2 = Clock::now();
        if (i < 10) continue;  // textures made, caches warm
        ui.push_back(Ms(t0, t1));
        both.push_back(Ms(t1, t2));
    }
    return {Median(ui), withWorld ? Median(both) : 0, Median(empty)};
}

}  // namespace

int main(int argc, char** argv) {
    // --window-only skips the software renderer (for a profile of the window's renderer alone).
    const bool windowOnly = argc > 1 && std::strcmp(argv[1], "--window-only") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32));
    engine::RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
    SDL_RenderSetLogicalSize(software.get(), 1080, 1920);
    engine::RenderSystem::Install(software.get(), false);

    testsupport::BattleField field = testsupport::BuildBattleField("Forest");
    const testsupport::MainScreen main = testsupport::BuildMainScreen();
    for (int i = 0; i < 60; ++i)
        PlayFrame(main);

    // 1. UI update plus layout.
    std::vector<double> update;
    const engine::ui::PanelStats before = Panel().Stats();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i)
        update.push_back(PlayFrame(main));
    const engine::ui::PanelStats after = Panel().Stats();
    std::printf("main screen: UI update plus layout median %.3f ms per frame; %.1f label texts measured, "
                "%.1f styles resolved, %.1f layout passes per frame\n",
                Median(update), static_cast<double>(after.textMeasures - before.textMeasures) / kFrames,
                static_cast<double>(after.stylesResolved - before.stylesResolved) / kFrames,
                static_cast<double>(after.layoutPasses - before.layoutPasses) / kFrames);

    // 2. The software renderer.
    if (!windowOnly) {
        const DrawTimes soft = MeasureDraw(software.get(), main, true, 120);
        std::printf("software renderer (1080x1920 on 540x960): UI draw median %.2f ms, world and UI %.2f ms (an "
                    "empty frame %.2f ms)\n",
                    soft.ui, soft.worldAndUi, soft.empty);
    }

    // 3. The accelerated renderer of a window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
        std::printf("accelerated renderer: no display (run under xvfb-run for it)\n");
    } else if (SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_SHOWN)) {
        SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!gl) {
            std::printf("accelerated renderer: none (%s)\n", SDL_GetError());
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(gl, &info);
            SDL_RenderSetLogicalSize(gl, 1080, 1920);
            const DrawTimes acc = MeasureDraw(gl, main, false, 120);
            std::printf("accelerated renderer (%s, 1080x1920 on 540x960): UI draw median %.2f ms (an empty frame "
                        "%.2f ms)\n",
                        info.name, acc.ui, acc.empty);
            SDL_DestroyRenderer(gl);
        }
        SDL_DestroyWindow(window);
    }

    engine::RenderSystem::Uninstall();
    engine::SceneManager::Reset();
    engine::ui::UISystem::Reset();
    engine::text::TextSystem::ResetShared();
    return 0;
}
