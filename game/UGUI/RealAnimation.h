#pragma once

#include "engine/render/LegacyAnimation.h"
#include "engine/scene/Object.h"

namespace UGUI {

// Drives the clips of the object's LegacyAnimation on real time, so they keep playing while the game's
// time scale is 0 (behind a loading overlay, say).
class RealAnimation : public engine::Component {
public:
    engine::Ref<engine::LegacyAnimation> anim;
    float time = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace UGUI
