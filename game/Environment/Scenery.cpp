/*
 * Prepares what a battle field is drawn with: the order of its sorting layers and the effect and
 * backdrop templates, then the main scene's weather rig. Registration comes first because the rig
 * is instantiated from a template looked up by name; the added component then centres it on the
 * camera once, at its start.
 */
#include "Environment/Scenery.h"

#include <string>

#include "Core/Scenes.h"
#include "Effect/EffectTemplates.h"
#include "Environment/EnvironmentTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Environment {

void StandAtCamera::OnStart() {
    if (engine::Camera* cam = engine::Camera::Main()) {
        const engine::Vec3 at = cam->Owner().Position();
        // Depth is not taken from the camera: z is always 0.
        Owner().SetPosition({at.x, at.y, 0});
    }
}

void RegisterBattleScenery() {
    // Backdrop, the field's characters and loot, effects over them, the weather over everything.
    engine::SortingLayers::Set({"Background", "Default", std::string(Effect::kEffectLayer), "Weather"});
    Effect::EffectTemplates::Register();
    EnvironmentTemplates::Register();
}

void AddToMainScene(Core::MainSceneParts& parts) {
    RegisterBattleScenery();
    engine::GameObject& part = Core::Scenes::AddPart(parts.sceneRoot, "Weather");
    engine::GameObject* rig = engine::Instantiate(engine::Template::Get(EnvironmentTemplates::Weather), &part);
    rig->AddComponent<StandAtCamera>();
}

}  // namespace Environment
