#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "PlaySession.h"
#include "SpendingPlay.h"
#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/UISystem.h"

// tolvane-play [--minutes M] [--taps PER_SECOND] [--seed N] [--step SECONDS] [--spend 0|1] [--shot FILE.png]
//              [--scene battle|main] [--data FOLDER]
// Plays a new game's battle headless and prints its timeline; with --spend 1 the player also buys
// upgrades and reincarnates when it pays; with --shot it draws the field (a software renderer off
// screen) and saves the last frame. --scene main plays the whole main scene (main screen, popups,
// weather) with its data in FOLDER, or in a temporary folder removed at the end; never the player's own.
int main(int argc, char** argv) {
    double minutes = 20;
    Tools::PlayOptions options;
    std::string shot;
    bool spend = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--shot") {
            shot = argv[i + 1];
            continue;
        }
        if (flag == "--data") {
            options.dataFolder = argv[i + 1];
            continue;
        }
        if (flag == "--scene") {
            const std::string_view scene = argv[i + 1];
            if (scene != "main" && scene != "battle") {
                std::fprintf(stderr, "--scene takes main or battle\n");
                return 2;
            }
            options.wholeScene = scene == "main";
            continue;
        }
        const double value = std::atof(argv[i + 1]);
        if (flag == "--minutes")
            minutes = value;
        else if (flag == "--taps")
            options.tapsPerSecond = static_cast<float>(value);
        else if (flag == "--seed")
            options.seed = static_cast<std::uint32_t>(value);
        else if (flag == "--step")
            options.step = static_cast<float>(value);
        else if (flag == "--spend")
            spend = value != 0;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!options.dataFolder.empty() && !options.wholeScene) {
        std::fprintf(stderr, "--data goes with --scene main\n");
        return 2;
    }
    try {
        spdlog::set_level(spdlog::level::warn);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<engine::App> app;
        if (!shot.empty()) {
            engine::AppConfig config;
            config.headless = true;
            config.width = 540;
            config.height = 960;
            app = std::make_unique<engine::App>(config);
            engine::RenderSystem::Install(app->Renderer());
            engine::ui::UISystem::Install(*app);
        }
        auto play = [&](auto& game, Tools::PlaySession& session) {
            if (app) session.SetFrameRunner([&app](float dt) { app->StepFrame(dt); });
            game.Run(minutes * 60);
            if (app) app->SaveScreenshot(shot);
            std::fputs(game.Report().c_str(), stdout);
        };
        if (spend) {
            spender::SpendingPlay game(options);
            play(game, game.Session());
        } else {
            Tools::PlaySession session(options);
            play(session, session);
        }
        if (app) {
            engine::ui::UISystem::Uninstall();
            engine::RenderSystem::Uninstall();
            engine::text::TextBlock::ReleaseTextures(app->Renderer());
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("played %.1f game minutes in %.1f s (%.0fx real time)\n", minutes, real,
                    minutes * 60 / real);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane-play: %s\n", e.what());
        return 1;
    }
    return 0;
}
