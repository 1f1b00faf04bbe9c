#pragma once

#include "engine/core/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A particle emitter on an object: simulated each frame at the object's position, drawn with `sprite`
// (or squares without one). Switching the object on starts it afresh when playOnAwake; switching it off
// clears it.
class ParticleSystem : public Component, public ParticleSim, public Drawable {
public:
    Sprite sprite;
    bool playOnAwake = true;

    void Draw(SpriteBatch& batch, const CameraView& view) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace engine
