#pragma once

#include <memory>
#include <string_view>

#include "engine/render/AnimationClip.h"

namespace engine {

// Animator controllers stored beside their sprite sheets. A sheet description may carry
//   "clips": [{"name": "Idle", "frames": ["Idle_0", ...], "frameRate": 12, "loop": true,
//              "events": [{"frame": 3, "function": "EnableAttackBox"}]}],
//   "transitions": [{"from": "", "to": "TakeHit", "trigger": "TakeHit"}], "defaultState": "Idle"
// with frames named from the sheet's own frames. Loaded once per path and shared by every copy.
class AnimatorAssets {
public:
    // Throws std::runtime_error when the sheet is missing, has no clips or names a frame it lacks.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static void Clear();
};

}  // namespace engine
