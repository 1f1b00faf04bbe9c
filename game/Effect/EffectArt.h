#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"

namespace Effect {

// The art the effects load, by resource path. A sheet or clip set that is not built yet gives an empty
// sprite or a stand-in of empty frames with the same clip names, lengths and closing events, so the effect
// keeps its timing and still switches itself off; each missing path is logged once.
struct EffectArt {
    // A named frame of a sheet (the first frame when name is empty), or an empty sprite.
    static engine::Sprite Frame(std::string_view sheet, std::string_view name = {});
    struct ClipSpec {
        std::string name;
        int frames = 8;
        float frameRate = 16;
        bool loop = false;
        std::vector<engine::AnimationEvent> events;  // frame -1: the clip's end
    };
    // The controller stored beside the sheet when it has every clip asked for, else the stand-in.
    static std::shared_ptr<const engine::AnimatorController> Clips(std::string_view sheet,
                                                                   const std::vector<ClipSpec>& clips,
                                                                   std::vector<engine::AnimatorTransition> transitions = {});
};

}  // namespace Effect
