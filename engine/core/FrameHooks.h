#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { FixedUpdate, Update, LateUpdate, Render, EndOfFrame };

// The work modules plug into the frame (engine/app/Frame.h gives the order of a frame). Within a phase hooks
// run by ascending order, then by registration; hooks with a negative order run before the components'
// callbacks of that phase.
class FrameHooks {
public:
    using HookId = std::uint64_t;

    static HookId Add(FramePhase phase, int order, std::string name, std::function<void()> fn);
    static void Remove(HookId id);

    // Sorts in hooks added while hooks ran; the frame calls it first.
    static void Settle();
    // Runs the phase's hooks that go before the components' callbacks, or those after them.
    static void Run(FramePhase phase, bool beforeComponents);
    // Forgets every hook (tests).
    static void Reset();
};

}  // namespace engine
