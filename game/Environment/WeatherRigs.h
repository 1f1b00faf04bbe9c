#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Environment {

// The rain rig: rain, wind streaks, lightning flashes and fog, all driven by a few intensities. The
// master intensity scales every part, so ChangeAll(v) makes the rates grow with v².
class RainController : public engine::Component {
public:
    float masterIntensity = 1, rainIntensity = 1, windIntensity = 1, fogIntensity = 1, lightningIntensity = 1;
    engine::Ref<engine::ParticleSystem> rainPart, windPart, lightningPart, fogPart;
    // The wind's push is given for a rig of the drawing's scale; this rig's particles fly in world units,
    // so the push is scaled down to match (a scene value).
    float forceScale = 1;

    void ChangeAll(float value);
    void UpdateAll();
    void MasterChanged(float value);
    void RainChanged(float value);
    void WindChanged(float value);
    void LightningChanged(float value);
    void FogChanged(float value);

protected:
    void OnCreate() override { UpdateAll(); }
};

// The snow rig: flakes, wind streaks and fog. The flakes spread wider in a strong wind.
class SnowController : public engine::Component {
public:
    float masterIntensity = 1, snowIntensity = 1, windIntensity = 1, fogIntensity = 1;
    float snowLevel = 1;
    engine::Ref<engine::ParticleSystem> snowPart, windPart, fogPart;
    float forceScale = 1;  // as the rain's

    void ChangeAll(float value);
    void UpdateAll();
    void MasterChanged(float value);
    void SnowChanged(float value);
    void WindChanged(float value);
    void FogChanged(float value);
    void SnowLevelChanged(float value);

protected:
    void OnCreate() override { UpdateAll(); }
};

}  // namespace Environment
