#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct Particle {
    float x = 0, y = 0;    // world position
    float vx = 0, vy = 0;  // world units per second
    float fx = 0, fy = 0;  // constant force drawn at birth
    float age = 0, lifetime = 1;
    float size = 0.1f;
};

// A random value between two constants, drawn per particle.
struct MinMax {
    float min = 0, max = 0;
};

// Emits from a shape in world space and moves particles under their force. Every setting may be
// changed while it runs; changes apply to particles born afterwards (rates at once).
class ParticleSim {
public:
    enum class Shape { Circle, Edge };

    // Main
    MinMax startLifetime{1, 1};
    MinMax startSpeed{1, 1};
    MinMax startSize{0.1f, 0.1f};
    SDL_Color startColor{255, 255, 255, 255};
    float endAlpha = 1.0f;  // alpha at the end of a particle's life, faded linearly
    float gravityModifier = 0;
    int maxParticles = 1000;
    // Emission
    float rateOverTime = 10;
    // Shape: a circle emits outward from inside its radius; an edge emits along `direction` from a line
    // of half-length `radius` across the emitter.
    Shape shape = Shape::Circle;
    float radius = 1;
    float directionX = 0, directionY = -1;
    // Force over lifetime, world units per second squared.
    MinMax forceX{0, 0};
    MinMax forceY{0, 0};

    void Play() { playing_ = true; }
    // Stops emitting; live particles run out their lifetime.
    void Stop() { playing_ = false; }
    void Clear() {
        particles_.clear();
        carry_ = 0;
    }
    bool IsPlaying() const { return playing_; }
    void Seed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

    void Simulate(float dt, float emitterX, float emitterY);
    std::span<const Particle> Particles() const { return particles_; }

private:
    float Random01();
    float Range(MinMax r) { return r.min + (r.max - r.min) * Random01(); }
    void Emit(float emitterX, float emitterY);

    std::vector<Particle> particles_;
    float carry_ = 0;  // fraction of a particle owed from earlier frames
    bool playing_ = true;
    std::uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace engine
