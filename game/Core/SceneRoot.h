#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Core {

// On the root object of each scene: the scene's content objects are its children, stored switched off.
// When the scene comes up they are switched on one per frame, so no single frame pays for every start,
// and one frame after the last the scene's loader hears that the scene is ready.
class SceneRoot : public engine::Component {
protected:
    void OnCreate() override;

private:
    static engine::Routine SwitchOnChildren(SceneRoot* self);
};

}  // namespace Core
