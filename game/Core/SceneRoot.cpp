/*
 * Switches on the scene root's children one per frame, in order, which spreads their start-up over
 * several frames. It then raises LoadingSucceeded on the loader, the event the overlay waits for.
 */
#include "Core/SceneRoot.h"

#include "Core/SceneLoader.h"
#include "Misc/LogUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core {

void SceneRoot::OnCreate() {
    StartRoutine(SwitchOnChildren(this));
}

engine::Routine SceneRoot::SwitchOnChildren(SceneRoot* self) {
    // Counted once, so children added during the run do not lengthen it. With three children the
    // event follows the third wait.
    const int count = self->Owner().ChildCount();
    for (int i = 0; i < count; ++i) {
        // A child may have been destroyed while an earlier one started.
        if (i < self->Owner().ChildCount()) self->Owner().Child(i)->SetActive(true);
        co_await engine::NextFrame();
    }
    LogUtil::Log("scene " + self->Owner().OwnerScene().Name() + " is up");
    if (auto* loader = SceneLoader::Instance())
        loader->LoadingSucceeded.Invoke();
    else
        LogUtil::Warn("scene root: the scene has no loader to tell that it is ready");
}

}  // namespace Core
