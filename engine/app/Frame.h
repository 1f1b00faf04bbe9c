#pragma once

#include "engine/core/FrameHooks.h"

namespace engine {

// One frame of the game, the same in a window and under test. Frame::Step runs, in order:
//   component OnStart for new components
//   each fixed step:  component OnFixedUpdate, then FixedUpdate hooks (physics step, triggers)
//   component OnUpdate, routines, tweens, then Update hooks (animation, particles, UI, net polling)
//   component OnLateUpdate, then LateUpdate hooks (camera follow)
//   Render hooks (the app clears before and presents after)
//   routines waiting for the end of frame, EndOfFrame hooks, then scene loads move on
// Destroyed objects go at the safe points between these stages. Modules plug in through FrameHooks.
class Frame {
public:
    // Runs one frame whose measured length is unscaledDelta seconds.
    static void Step(float unscaledDelta);
};

}  // namespace engine
