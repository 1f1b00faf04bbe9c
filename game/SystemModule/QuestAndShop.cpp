/*
 * Hangs the quest and shop managers under the main scene's root, each on its own part;
 * parts.sceneRoot must be set beforehand.
 */
#include "SystemModule/QuestAndShop.h"

#include "Core/Scenes.h"
#include "SystemModule/QuestManager.h"
#include "SystemModule/ShopManager.h"
#include "engine/scene/GameObject.h"

namespace SystemModule {

void AddQuestAndShopToMainScene(Core::MainSceneParts& parts) {
    Core::Scenes::AddPart(parts.sceneRoot, "QuestManager").AddComponent<QuestManager>();
    Core::Scenes::AddPart(parts.sceneRoot, "ShopManager").AddComponent<ShopManager>();
}

}  // namespace SystemModule
