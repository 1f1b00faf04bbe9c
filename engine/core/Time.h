#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Frame::Step advances it; everything reads it.
// Game time is scaled by TimeScale; unscaled time is the frame time as the loop measured it (each frame's
// step clamped to MaxDeltaTime, so a long stall or a stay in the background is not one giant step);
// RealTime is the wall clock since start, background included.
class Time {
public:
    // Game-time seconds of this frame; inside a fixed step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Elapsed();
    static double UnscaledElapsed();
    static double RealTime();

    static float TimeScale();
    static void SetTimeScale(float scale);

    // The physics step: fixed steps of FixedDeltaTime game seconds, as many as the game time covers.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static bool InFixedStep();

    static float MaxDeltaTime();
    static void SetMaxDeltaTime(float seconds);
    // Frames begun since start (the first frame is 1).
    static std::uint64_t FrameCount();

    // Called by the frame runner.
    static void BeginFrame(float unscaledDelta);
    // Number of fixed steps this frame covers; consumes them from the accumulator.
    static int TakeFixedSteps();
    static void SetInFixedStep(bool inStep);
    // Back to a fresh clock with default settings (tests).
    static void Reset();
};

}  // namespace engine
