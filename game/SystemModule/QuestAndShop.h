#pragma once

namespace Core {
struct MainSceneParts;
}

namespace SystemModule {

// The quest tracker and the shop records of the main scene.
void AddQuestAndShopToMainScene(Core::MainSceneParts& parts);

}  // namespace SystemModule
