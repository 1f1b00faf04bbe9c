/*
 * Runs the particle simulation without drawing and checks how many particles live, where they are
 * born and how they move. Counts are compared within one particle, because emission is spread over
 * many small steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSim.h"

namespace {

using engine::ParticleSim;

void Simulate(ParticleSim& p, float seconds, float x = 0, float y = 0) {
    // Rounding keeps a product just below a whole number from losing a step.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i)
        p.Simulate(0.01f, x, y);
}

TEST(Particles, EmissionFollowsTheRateAsItChanges) {
    ParticleSim p;
    p.startLifetime = {100, 100};
    p.rateOverTime = 200;
    Simulate(p, 1);
    EXPECT_NEAR(p.Particles().size(), 200.0, 1.0);
    p.rateOverTime = 0;
    Simulate(p, 1);
    EXPECT_NEAR(p.Particles().size(), 200.0, 1.0);
    // 50 a second is half a particle per 0.01 s step, so the fraction has to be carried over
    // between steps to add 100 in two seconds.
    p.rateOverTime = 50;
    Simulate(p, 2);
    EXPECT_NEAR(p.Particles().size(), 300.0, 1.0);
}

TEST(Particles, LiveParticlesOutliveStopButDieWithTheirLifetime) {
    ParticleSim p;
    p.startLifetime = {0.5f, 0.5f};
    p.rateOverTime = 100;
    Simulate(p, 1);
    EXPECT_NEAR(p.Particles().size(), 50.0, 1.0) << "half a second's worth alive at once";
    p.Stop();
    Simulate(p, 0.2f);
    EXPECT_GT(p.Particles().size(), 0u);
    Simulate(p, 0.4f);
    EXPECT_TRUE(p.Particles().empty());
}

TEST(Particles, MaxParticlesCapsEmission) {
    ParticleSim p;
    p.startLifetime = {100, 100};
    p.rateOverTime = 1000;
    p.maxParticles = 30;
    Simulate(p, 1);
    EXPECT_EQ(p.Particles().size(), 30u);
}

TEST(Particles, ShapeRadiusSpeedAndForceApplyToNewParticles) {
    ParticleSim p;
    p.startLifetime = {10, 10};
    p.rateOverTime = 1000;
    p.radius = 2;
    p.startSpeed = {0, 0};
    p.Simulate(0.1f, 5, 5);
    ASSERT_FALSE(p.Particles().empty());
    for (const auto& q : p.Particles())
        EXPECT_LE(std::hypot(q.x - 5, q.y - 5), 2.0f + 1e-4f);

    p.Clear();
    p.shape = ParticleSim::Shape::Edge;
    p.radius = 3;
    p.directionX = 0;
    p.directionY = -1;
    p.startSpeed = {2, 4};
    p.forceX = {-30, -25};
    p.Simulate(0.01f, 0, 10);
    const auto born = p.Particles().size();
    ASSERT_GT(born, 0u);
    for (const auto& q : p.Particles()) {
        // A particle may already have moved in its first step: at most 4 × 0.01 = 0.04 down, which
        // the 0.05 allows.
        EXPECT_NEAR(q.y, 10.0f, 0.05f);
        EXPECT_LE(std::abs(q.x), 3.0f + 0.01f);
        EXPECT_GE(-q.vy, 2.0f);
        EXPECT_LE(-q.vy, 4.0f);
    }
    p.rateOverTime = 0;
    Simulate(p, 1);
    for (const auto& q : p.Particles()) {
        // After about a second the speed equals the force. The 1% slack is one step of a hundred,
        // for the step in which the particle was born.
        EXPECT_LE(q.vx, -25.0f * 0.99f);
        EXPECT_GE(q.vx, -30.0f * 1.01f);
    }
}

}  // namespace
