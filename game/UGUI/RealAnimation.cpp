/*
 * Adds up unscaled frame time and poses the enabled clips from that one shared clock.
 */
#include "UGUI/RealAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace UGUI {

void RealAnimation::OnCreate() {
    anim = Owner().GetComponent<engine::LegacyAnimation>();
}

void RealAnimation::OnUpdate() {
    engine::LegacyAnimation* a = anim.Get();
    if (!a) return;
    time += engine::Time::UnscaledDeltaTime();
    // Normalized time counts clip lengths: 3 seconds into a 2 second clip gives 1.5. Clips of zero
    // length are skipped to avoid dividing by zero.
    for (auto& state : a->States())
        if (state.enabled && state.Length() > 0) state.SetNormalizedTime(time / state.Length());
    a->Sample();
}

}  // namespace UGUI
