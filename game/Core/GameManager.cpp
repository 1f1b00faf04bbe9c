/*
 * Sets the app's frame rate, toggles the developer tool and its console on a key press, and saves
 * when the app is paused. The key handler is registered in OnCreate and taken off in OnDestroy,
 * linked by the listener id kept in between.
 */
#include "Core/GameManager.h"

#include "Misc/AppSettings.h"
#include "SystemModule/SaveManager.h"

namespace Core {

void GameManager::OnCreate() {
    PersistentSingleton<GameManager>::OnCreate();
    // When another manager already holds the singleton, this one registers nothing; a second
    // handler would flip the tool straight back on the same press.
    if (Instance() != this) return;
    auto* app = engine::App::Current();
    if (!app) return;
    app->SetTargetFrameRate(targetFrameRate);
    const engine::Ref<GameManager> self(this);
    keyListener_ = app->AddEventHandler([self](const SDL_Event& e) {
        // SDL repeats the key-down event while a key is held, so without the repeat check the tool
        // would flicker on and off.
        if (!self || e.type != SDL_KEYDOWN || e.key.repeat || e.key.keysym.sym != devToolKey) return;
        if (self->DevToolEnabled())
            self->DisableDevTool();
        else
            self->EnableDevTool();
    });
}

void GameManager::OnDestroy() {
    if (keyListener_)
        if (auto* app = engine::App::Current()) app->RemoveListener(keyListener_);
    keyListener_ = 0;
}

void GameManager::EnableDevTool() {
    if (DevTool) DevTool->SetActive(true);
    if (DevConsole) DevConsole->SetActive(true);
}

void GameManager::DisableDevTool() {
    if (DevTool) DevTool->SetActive(false);
    if (DevConsole) DevConsole->SetActive(false);
}

void GameManager::OnAppPause(bool paused) {
    // The app may never come back from the background: what was played so far is saved now.
    if (!paused) return;
    if (auto* saves = SystemModule::SaveManager::Instance())
        saves->SaveAndWait(Misc::AppSettings::Get().requestTimeoutSeconds);
}

}  // namespace Core
