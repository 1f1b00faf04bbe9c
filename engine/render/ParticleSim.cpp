/*
 * Ages, moves and spawns particles; each step deals with the living ones before adding new ones,
 * so a newborn first moves in the next step. Randomness comes from a single seeded generator, so
 * the order of the draws in Emit is part of the result for a given seed.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/ParticleSim.h"

namespace engine {

float ParticleSim::Random01() {
    // xorshift32: cheap, and reproducible per system once seeded.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSim::Emit(float emitterX, float emitterY) {
    Particle p;
    float dx, dy;
    if (shape == Shape::Circle) {
        const float angle = Random01() * 2.0f * std::numbers::pi_v<float>;
        // The square root spreads births evenly over the disc: the inner half of the radius is a
        // quarter of the area and gets only draws below 0.25.
        const float r = radius * std::sqrt(Random01());
        dx = std::cos(angle);
        dy = std::sin(angle);
        p.x = emitterX + dx * r;
        p.y = emitterY + dy * r;
    } else {
        const float len = std::hypot(directionX, directionY);
        dx = len > 0 ? directionX / len : 0.0f;
        // Without a direction the edge emits straight down.
        dy = len > 0 ? directionY / len : -1.0f;
        const float along = (Random01() * 2.0f - 1.0f) * radius;
        // The edge lies across the direction.
        p.x = emitterX - dy * along;
        p.y = emitterY + dx * along;
    }
    const float speed = Range(startSpeed);
    p.vx = dx * speed;
    p.vy = dy * speed;
    p.fx = Range(forceX);
    p.fy = Range(forceY);
    p.lifetime = std::max(Range(startLifetime), 1e-3f);
    p.size = Range(startSize);
    particles_.push_back(p);
}

void ParticleSim::Simulate(float dt, float emitterX, float emitterY) {
    if (dt <= 0) return;
    const float gravity = -9.81f * gravityModifier;
    for (auto& p : particles_) {
        p.age += dt;
        p.vx += p.fx * dt;
        p.vy += (p.fy + gravity) * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_ || rateOverTime <= 0) {
        // Drops the owed fraction, so it is not paid out when emission resumes.
        carry_ = 0;
        return;
    }
    // At 10 per second and steps of 0.016 this grows by 0.16, so the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    carry_ += rateOverTime * dt;
    auto count = static_cast<int>(carry_);
    carry_ -= count;
    // Births over the limit are lost, not postponed. The count goes negative when maxParticles was
    // lowered below the number alive, and the loop then adds none.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i)
        Emit(emitterX, emitterY);
}

}  // namespace engine
