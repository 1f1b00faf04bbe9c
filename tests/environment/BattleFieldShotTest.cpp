#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Core/EventSystem/Events.h"
#include "engine/app/App.h"
#include "engine/app/Frame.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/TextBlock.h"
#include "support/BattleField.h"
#include "support/EngineReset.h"

namespace {

namespace fs = std::filesystem;

// Beside the build's bin folder, so every preset keeps its own.
fs::path ShotFolder() {
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder;
}

class BattleFieldShot : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        ResetEngine();
        engine::Template::Reset();
        Core::EventSystem::Events::Reset();
    }
};

// One picture per backdrop, full size, for a person to look at; the checks only make sure it is a field.
TEST_P(BattleFieldShot, EveryBackdropShowsAFullBattleField) {
    try {
        engine::SpriteAssets::LoadSheet(std::string("Sprite/Environment/") + GetParam());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "the backdrop's art is not built: " << e.what();
    }
    engine::AppConfig config;
    config.headless = true;
    config.width = 1080;
    config.height = 1920;
    config.background = {0, 0, 0, 255};
    {
        engine::App app(config);
        // The field runs a while undrawn (snow needs some seconds to fill the view), then draws once.
        engine::RenderSystem::Install(app.Renderer(), false);
        testsupport::BattleField field = testsupport::BuildBattleField(GetParam());
        // As busy as a fight with taps: a few numbers and pickups a second, not the benchmark's flood.
        field.director->numbersPerSecond = 7;
        field.director->pickupsPerSecond = 14;
        field.weather->rainController->ChangeAll(std::string(GetParam()) == "Crystal" ? 0 : 0.7f);
        if (std::string(GetParam()) == "Crystal") field.weather->snowController->ChangeAll(0.6f);
        for (int i = 0; i < 420; ++i)
            engine::Frame::Step(1.0f / 60);
        SDL_SetRenderDrawColor(app.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(app.Renderer());
        engine::RenderSystem::Render();
        SDL_RenderPresent(app.Renderer());

        const fs::path file = ShotFolder() / (std::string("battle-") + GetParam() + ".png");
        app.SaveScreenshot(file);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(file.c_str()), SDL_FreeSurface);
        ASSERT_TRUE(shot) << IMG_GetError();
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
            SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        // Nothing of the clear colour shows in the field between the top of the screen and the ground.
        int black = 0, samples = 0;
        for (int y = 20; y < 1500; y += 37)
            for (int x = 5; x < 1080; x += 41) {
                const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                ++samples;
                if (px[0] < 8 && px[1] < 8 && px[2] < 8) ++black;
            }
        EXPECT_LT(black, samples / 20) << file;
        engine::SceneManager::Reset();
        engine::RenderSystem::Uninstall();
        engine::text::TextBlock::ReleaseTextures(app.Renderer());
    }
}

INSTANTIATE_TEST_SUITE_P(Backdrops, BattleFieldShot,
                         ::testing::Values("Forest", "NightForest", "Cave", "Crystal", "Rocky"));

}  // namespace
