#include "Core/Scenes.h"

#include "Api/Base/HttpRequest.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "Core/SceneEnum.h"
#include "Core/SceneLoader.h"
#include "Core/SceneRoot.h"
#include "Environment/Scenery.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/BattleWorld.h"
#include "SystemModule/QuestAndShop.h"
#include "SystemModule/SaveManager.h"
#include "UI/DevConsole.h"
#include "UI/DevInfo.h"
#include "UI/GlobalUI.h"
#include "UI/MainSceneScreen.h"
#include "UI/MainMenuScreen.h"
#include "UI/Modal/Modals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Core {

namespace {

// The managers of the whole run. Both scenes carry them so that either can start the game; the copies
// in a scene loaded later destroy themselves.
void AddPersistentManagers() {
    auto* game = engine::GameObject::Create("GameManager");
    auto* manager = game->AddComponent<GameManager>();
    manager->DevTool = engine::Ref<engine::GameObject>(engine::GameObject::Create("DevTool", game));
    manager->DevTool->SetActive(false);
    DevInfo::AddTo(*manager->DevTool);
    manager->DevConsole = engine::Ref<engine::GameObject>(engine::GameObject::Create("DevConsole", game));
    manager->DevConsole->SetActive(false);
    manager->DevConsole->AddComponent<DevConsole>();
    engine::GameObject::Create("SaveManager")->AddComponent<SystemModule::SaveManager>();
    engine::GameObject::Create("HttpRequest")->AddComponent<Api::Base::HttpRequest>();
}

engine::GameObject& AddSceneRoot() {
    // The loader first: the scene root tells it when the scene is ready, at once when the root is empty.
    SceneLoader::AddTo(*engine::GameObject::Create("SceneLoader"));
    auto* root = engine::GameObject::Create("SceneRoot");
    root->AddComponent<SceneRoot>();
    return *root;
}

}  // namespace

void Scenes::Register() {
    engine::SceneManager::Register(std::string(SceneName(SceneEnum::MainMenu)), &BuildMainMenu);
    engine::SceneManager::Register(std::string(SceneName(SceneEnum::MainScene)), &BuildMainScene);
}

engine::GameObject& Scenes::AddPart(engine::GameObject& sceneRoot, std::string name) {
    auto* part = engine::GameObject::Create(std::move(name), &sceneRoot);
    part->SetActive(false);
    return *part;
}

void Scenes::BuildMainMenu(engine::Scene&) {
    AddPersistentManagers();
    auto& root = AddSceneRoot();
    MainMenuScreen::AddTo(AddPart(root, "MainMenuScreen"));
    GlobalUI::AddTo(AddPart(root, "GlobalUI"));
}

void Scenes::BuildMainScene(engine::Scene&) {
    AddPersistentManagers();
    auto& root = AddSceneRoot();
    auto& clockObject = AddPart(root, "MainSceneManager");
    auto* clock = clockObject.AddComponent<MainSceneManager>();
    AddPart(root, "AudioManager").AddComponent<AudioManager>()->LoadClips();
    GlobalUI::AddTo(AddPart(root, "GlobalUI"));

    MainSceneParts parts{root, *clock};
    // Each subsystem adds its objects here, one call each, in the order they should come to life.
    SystemModule::AddQuestAndShopToMainScene(parts);
    Environment::AddToMainScene(parts);
    SystemModule::BattleWorld::AddTo(parts);
    MainSceneScreen::AddToMainScene(parts);
    UI::Modal::AddToMainScene(parts);

    // The clock comes on last: its start calls into the managers above, which are all live by then.
    clockObject.SetAsLastSibling();
}

}  // namespace Core
