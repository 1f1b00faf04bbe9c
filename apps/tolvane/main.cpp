#include <spdlog/spdlog.h>

#include <exception>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/UISystem.h"

namespace {

// Wires the engine's systems to the app for the run and takes them down, in reverse, before SDL goes.
class EngineSystems {
public:
    explicit EngineSystems(engine::App& app) : renderer_(app.Renderer()) {
        if (!engine::Audio::Open()) spdlog::warn("no audio device: the game runs silent");
        engine::RenderSystem::Install(renderer_);
        engine::ui::UISystem::Install(app);
    }
    ~EngineSystems() {
        engine::SceneManager::Reset();
        engine::ui::UISystem::Uninstall();
        engine::RenderSystem::Uninstall();
        engine::text::TextBlock::ReleaseTextures(renderer_);
        engine::Audio::Close();
    }
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

private:
    SDL_Renderer* renderer_;
};

}  // namespace

// Until the game's own start-up lands: the app loop on an empty placeholder scene.
int main(int, char**) {
    try {
        engine::App app;
        EngineSystems systems(app);
        app.SetScreenSleep(false);
        app.SetMultiTouch(false);
        engine::SceneManager::Register("Placeholder", [](engine::Scene&) {});
        engine::SceneManager::LoadAsync("Placeholder");
        app.Run();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
    return 0;
}
