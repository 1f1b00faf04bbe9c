#pragma once

#include "engine/scene/Component.h"

namespace Core {
struct MainSceneParts;
}

namespace Environment {

// Stands its object at the main camera's centre when it starts (the weather rig, laid out around it).
class StandAtCamera : public engine::Component {
protected:
    void OnStart() override;
};

// The sorting layers of the battle field, the effect and backdrop templates: what any battle field needs.
void RegisterBattleScenery();

// The main scene's share of scenery and effects: registers the effect and backdrop templates (the march
// builds the backdrop) and adds the weather rig.
void AddToMainScene(Core::MainSceneParts& parts);

}  // namespace Environment
