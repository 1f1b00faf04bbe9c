/*
 * Ties the particle simulation to an object: enabling clears and shows it, updates run it at the
 * object's position, and disabling clears and hides it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleSystem::OnEnable() {
    Clear();
    if (playOnAwake) {
        Play();
    } else {
        Stop();
    }
    // Shown even when stopped, so a later Play needs nothing more to be drawn.
    Show();
}

void ParticleSystem::OnUpdate() {
    const Vec3 p = Owner().Position();
    Simulate(Time::DeltaTime(), p.x, p.y);
}

void ParticleSystem::OnDisable() {
    Clear();
    Hide();
}

void ParticleSystem::Draw(SpriteBatch& batch, const CameraView& view) {
    batch.DrawParticles(view, sprite ? &sprite : nullptr, Particles(), startColor, endAlpha);
}

}  // namespace engine
