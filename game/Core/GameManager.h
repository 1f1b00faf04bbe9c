#pragma once

#include "Core/Base/PersistentSingleton.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"

namespace Core {

// Lives for the whole run: sets the frame rate once, holds the developer tool and its console overlay
// (switched off until EnableDevTool), and saves when the app goes to the background.
class GameManager : public Base::PersistentSingleton<GameManager> {
public:
    static constexpr int targetFrameRate = 60;
    static constexpr SDL_Keycode devToolKey = SDLK_F12;

    // Objects of the scene, children of this manager's object so they are kept with it.
    engine::Ref<engine::GameObject> DevTool;
    engine::Ref<engine::GameObject> DevConsole;

    // Switches on the developer tool and the console overlay; bound to devToolKey and the --dev option.
    void EnableDevTool();
    void DisableDevTool();
    bool DevToolEnabled() const { return DevTool && DevTool->ActiveSelf(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    engine::App::ListenerId keyListener_ = 0;
};

}  // namespace Core
