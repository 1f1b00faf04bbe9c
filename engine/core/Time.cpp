/*
 * Keeps one process-wide clock that BeginFrame advances and the getters read. BeginFrame clamps
 * and scales the measured time and banks it in an accumulator; TakeFixedSteps turns that bank into
 * a count of fixed steps, so it belongs after BeginFrame in a frame. While the in-step flag is
 * set, DeltaTime answers with the fixed step instead of the frame's.
 */
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

struct Clock {
    float delta = 0, unscaledDelta = 0;
    double elapsed = 0, unscaledElapsed = 0;
    float scale = 1;
    float fixedDelta = 0.02f;
    float maxDelta = 1.f / 3.f;
    double fixedAccumulator = 0;
    bool inFixed = false;
    std::uint64_t frames = 0;
    // Taken when the clock is built, so RealTime counts from the first use or the last Reset.
    std::uint64_t startTicks = SDL_GetPerformanceCounter();
};

Clock& C() {
    static Clock clock;
    return clock;
}

constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

float Time::DeltaTime() {
    return C().inFixed ? C().fixedDelta : C().delta;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDelta;
}
double Time::Elapsed() {
    return C().elapsed;
}
double Time::UnscaledElapsed() {
    return C().unscaledElapsed;
}
double Time::RealTime() {
    return double(SDL_GetPerformanceCounter() - C().startTicks) / double(SDL_GetPerformanceFrequency());
}
float Time::TimeScale() {
    return C().scale;
}
void Time::SetTimeScale(float scale) {
    C().scale = std::max(0.f, scale);
}
float Time::FixedDeltaTime() {
    return C().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero; a step of zero would make TakeFixedSteps run to its cap
    // every frame.
    C().fixedDelta = std::max(0.0001f, seconds);
}
bool Time::InFixedStep() {
    return C().inFixed;
}
float Time::MaxDeltaTime() {
    return C().maxDelta;
}
void Time::SetMaxDeltaTime(float seconds) {
    C().maxDelta = std::max(0.001f, seconds);
}
std::uint64_t Time::FrameCount() {
    return C().frames;
}

void Time::BeginFrame(float unscaledDelta) {
    Clock& c = C();
    c.unscaledDelta = std::clamp(unscaledDelta, 0.f, c.maxDelta);
    c.delta = c.unscaledDelta * c.scale;
    c.elapsed += c.delta;
    c.unscaledElapsed += c.unscaledDelta;
    c.fixedAccumulator += c.delta;
    ++c.frames;
}

int Time::TakeFixedSteps() {
    Clock& c = C();
    // A hair of tolerance so 60 frames of 1/60 s make exactly 50 steps of 0.02 s.
    const double step = c.fixedDelta, eps = 1e-6;
    int n = 0;
    while (c.fixedAccumulator + eps >= step && n < kMaxFixedStepsPerFrame) {
        c.fixedAccumulator -= step;
        ++n;
    }
    // At the cap no more than one step of backlog stays: 0.3 s banked at 0.02 s a step leaves 0.14
    // s after 8 steps, cut to 0.02 s, so slow frames cannot pile up physics work.
    if (n == kMaxFixedStepsPerFrame) c.fixedAccumulator = std::min(c.fixedAccumulator, step);
    // The tolerance can take a step a hair early and leave a tiny negative rest.
    c.fixedAccumulator = std::max(0.0, c.fixedAccumulator);
    return n;
}

void Time::SetInFixedStep(bool inStep) {
    C().inFixed = inStep;
}

void Time::Reset() {
    C() = Clock{};
}

}  // namespace engine
