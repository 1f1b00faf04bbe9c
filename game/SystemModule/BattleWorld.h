#pragma once

namespace engine {
class GameObject;
}
namespace Core {
struct MainSceneParts;
}

namespace SystemModule {

// The battle field of the main scene: camera, ground line, hero spawn point, the battle managers with
// their pools, the clean-up box, the enemy panel and the tap panel. Start() is what the main scene's
// clock does when the scene starts: the player start, then the first enemies.
class BattleWorld {
public:
    // Builds under parent (scene roots when null). The scene's audio manager, popups and save manager
    // are the scene's own; a player manager is made when the scene being built has none
    // (one found while a reload builds the new scene belongs to the old one).
    static void Build(engine::GameObject* parent = nullptr);
    static void Start();
    // The main scene's part (the clock comes on after it, so its start finds the battle world alive),
    // with the clock's hooks and the environment and reincarnation reloads through the scene loader.
    static void AddTo(Core::MainSceneParts& parts);
};

}  // namespace SystemModule
