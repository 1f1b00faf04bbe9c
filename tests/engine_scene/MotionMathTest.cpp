/*
 * Checks two ways of bringing a value to a goal: a straight vector step of limited length, and a
 * spring-like easing for a single float. The easing keeps its speed in a variable the caller
 * holds, so a run of frames has to pass the same velocity back in each time.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using engine::Vec3;

TEST(MotionMath, MoveTowardsStepsAtMostTheDistanceAndNeverPasses) {
    struct Case {
        Vec3 from, to;
        float step;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, 10, {3, 4, 0}},  // closer than one step: lands on it
        {{1, 1, 0}, {1, 1, 0}, 2, {1, 1, 0}},   // already there
        {{0, 0, 0}, {0, -8, 0}, 2, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 p = Vec3::MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
    }
}

TEST(MotionMath, SmoothDampClosesTheGapCriticallyDampedWithoutOvershoot) {
    struct Case {
        float target;
        float smoothTime;
    };
    for (const Case c : {Case{10, 1}, Case{-4, 0.5f}, Case{100, 2}}) {
        SCOPED_TRACE(c.target);
        float x = 0, velocity = 0;
        // 0.5 s at 60 frames a second gives 30 frames.
        const int framesPerSmoothTime = int(std::lround(c.smoothTime * 60));
        for (int i = 0; i < framesPerSmoothTime; ++i) {
            x = engine::SmoothDamp(x, c.target, velocity, c.smoothTime, 1.0f / 60);
            // Comparing magnitudes lets the same check serve the negative target, since x starts
            // at 0.
            EXPECT_LE(std::abs(x), std::abs(c.target)) << "never past the goal";
        }
        // A critically damped spring has (1 + 2) e^-2 of the gap left after one smooth time.
        EXPECT_NEAR(x / c.target, 1 - 3 * std::exp(-2.0f), 0.01f);
        // Velocity carries over from the first loop, and the 0.41 of the gap still open has to
        // shrink to almost nothing.
        for (int i = 0; i < 20 * framesPerSmoothTime; ++i)
            x = engine::SmoothDamp(x, c.target, velocity, c.smoothTime, 1.0f / 60);
        EXPECT_NEAR(x, c.target, 1e-3f);
    }
}
