/*
 * Creates the main scene's modals together under one "Modals" part.
 */
#include "UI/Modal/Modals.h"

#include "Core/Scenes.h"
#include "UI/Modal/ArtifactGuideModal.h"
#include "UI/Modal/ConfigModal.h"
#include "UI/Modal/GuideModal.h"
#include "UI/Modal/InfoModal.h"
#include "UI/Modal/QuestModal.h"
#include "UI/Modal/ShopModal.h"
#include "engine/scene/GameObject.h"

namespace UI::Modal {

void AddToMainScene(Core::MainSceneParts& parts) {
    auto& modals = Core::Scenes::AddPart(parts.sceneRoot, "Modals");
    // Each modal needs an object of its own, because the base class looks for its layout document
    // among the components of that object.
    auto modal = [&modals](const char* name) -> engine::GameObject& {
        return *engine::GameObject::Create(name, &modals);
    };
    // Stacking comes from each modal's sort order, not from the order of these calls: the guide is
    // made first yet lies above the settings.
    GuideModal::AddTo(modal("GuideModal"));
    ConfigModal::AddTo(modal("ConfigModal"));
    InfoModal::AddTo(modal("InfoModal"));
    ArtifactGuideModal::AddTo(modal("ArtifactGuideModal"));
    QuestModal::AddTo(modal("QuestModal"));
    ShopModal::AddTo(modal("ShopModal"));
}

}  // namespace UI::Modal
