#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Canvas.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

// Every engine facade back to its fresh state, so one test's objects, hooks and clock never reach the next.
// Scenes go first: their components unregister from the systems reset after them.
inline void ResetEngine() {
    engine::SceneManager::Reset();
    engine::PhysicsWorld::Reset();
    engine::Canvas::Reset();
    engine::Routines::Reset();
    engine::Tweens::Reset();
    engine::FrameHooks::Reset();
    engine::Time::Reset();
    engine::ui::UISystem::Reset();
}
