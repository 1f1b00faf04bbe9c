#include <spdlog/spdlog.h>

#include <exception>

#include "engine/app/App.h"
#include "engine/scene/SceneManager.h"

// Until the game's own start-up lands: the app loop on an empty placeholder scene.
int main(int, char**) {
    try {
        engine::App app;
        app.SetScreenSleep(false);
        app.SetMultiTouch(false);
        engine::SceneManager::Register("Placeholder", [](engine::Scene&) {});
        engine::SceneManager::LoadAsync("Placeholder");
        app.Run();
        engine::SceneManager::Reset();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
    return 0;
}
