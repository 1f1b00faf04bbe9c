/*
 * Drives a frame by calling the time, hook, scene, routine and tween systems in a fixed sequence,
 * and holds no state itself. In each phase that has component callbacks, hooks with a negative
 * order run before them and the rest after.
 */
#include "engine/app/Frame.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

void Frame::Step(float unscaledDelta) {
    using P = FramePhase;
    // Hooks added while others ran sit unsorted at the list's end, so this has to come before the
    // first Run.
    FrameHooks::Settle();
    Time::BeginFrame(unscaledDelta);
    SceneManager::RunStarts();
    SceneManager::FlushDestroyed();

    const int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        {
            // The destructor clears the flag even when a hook or component throws.
            struct InFixedStep {
                InFixedStep() { Time::SetInFixedStep(true); }
                ~InFixedStep() { Time::SetInFixedStep(false); }
            } inStep;
            FrameHooks::Run(P::FixedUpdate, true);
            SceneManager::RunFixedUpdate();
            FrameHooks::Run(P::FixedUpdate, false);
        }
        SceneManager::FlushDestroyed();
    }

    // Fixed steps may have created components, which need their start before their first update.
    SceneManager::RunStarts();
    FrameHooks::Run(P::Update, true);
    SceneManager::RunUpdate();
    Routines::RunFramePass();
    Tweens::Update();
    FrameHooks::Run(P::Update, false);
    SceneManager::FlushDestroyed();

    FrameHooks::Run(P::LateUpdate, true);
    SceneManager::RunLateUpdate();
    FrameHooks::Run(P::LateUpdate, false);
    SceneManager::FlushDestroyed();

    FrameHooks::Run(P::Render, true);
    FrameHooks::Run(P::Render, false);

    Routines::RunEndOfFramePass();
    FrameHooks::Run(P::EndOfFrame, true);
    FrameHooks::Run(P::EndOfFrame, false);
    SceneManager::FlushDestroyed();
    SceneManager::AdvanceLoads();
}

}  // namespace engine
