/*
 * Adds only the quest and shop modals, each as its own part of the scene root; AddToMainScene also
 * adds both, so running the two on one scene would create them twice.
 */
#include "UI/Modal/QuestAndShopModals.h"

#include "Core/Scenes.h"
#include "UI/Modal/QuestModal.h"
#include "UI/Modal/ShopModal.h"
#include "engine/scene/GameObject.h"

namespace UI::Modal {

void AddQuestAndShopModalsToMainScene(Core::MainSceneParts& parts) {
    QuestModal::AddTo(Core::Scenes::AddPart(parts.sceneRoot, "QuestModal"));
    ShopModal::AddTo(Core::Scenes::AddPart(parts.sceneRoot, "ShopModal"));
}

}  // namespace UI::Modal
