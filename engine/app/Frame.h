#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { FixedUpdate, Update, LateUpdate, Render, EndOfFrame };

// One frame of the game, the same in a window and under test. Frame::Step runs, in order:
//   component OnStart for new components
//   each fixed step:  component OnFixedUpdate, then FixedUpdate hooks (physics step, triggers)
//   component OnUpdate, routines, tweens, then Update hooks (animation, particles, UI, net polling)
//   component OnLateUpdate, then LateUpdate hooks (camera follow)
//   Render hooks (the app clears before and presents after)
//   routines waiting for the end of frame, EndOfFrame hooks, then scene loads move on
// Destroyed objects go at the safe points between these stages.
//
// Modules plug in their own work as hooks; within a phase hooks run by ascending order, then by
// registration. Hooks with a negative order run before the components' callbacks of that phase.
class Frame {
public:
    using HookId = std::uint64_t;

    static HookId AddHook(FramePhase phase, int order, std::string name, std::function<void()> fn);
    static void RemoveHook(HookId id);

    // Runs one frame whose measured length is unscaledDelta seconds.
    static void Step(float unscaledDelta);
    // Forgets every hook (tests).
    static void ResetHooks();
};

}  // namespace engine
