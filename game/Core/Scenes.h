#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Core {

class MainSceneManager;

// What a subsystem gets when it adds its objects to the main scene.
struct MainSceneParts {
    // Parent of the scene's content: each child is switched on in its turn, one per frame, in child
    // order. Make parts with Scenes::AddPart.
    engine::GameObject& sceneRoot;
    // The scene's clock; its hooks (playerInit, initEnemies, calcOfflineIncome) are the subsystems' to set.
    MainSceneManager& clock;
};

// The two scenes of the game, built in code and registered with the engine by their SceneEnum names.
class Scenes {
public:
    static void Register();

    // The title scene: the managers that live for the whole run and the login screen.
    static void BuildMainMenu(engine::Scene& scene);
    // The game: the clock, the shared popups and every subsystem's objects.
    static void BuildMainScene(engine::Scene& scene);

    // A new child of the scene root, switched off as stored, so it starts in its turn.
    static engine::GameObject& AddPart(engine::GameObject& sceneRoot, std::string name);
};

}  // namespace Core
