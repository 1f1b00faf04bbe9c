#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace SystemModule {

// The battle world's pictures by name. A sheet built from the art sources is used when it is in the
// asset folder; without it a flat card of the given size and colour stands in, so the battle runs
// (and is tested) before and without the art.
class BattleArt {
public:
    // Sheet "Sprite/<path>" frames, or one stand-in card of w x h world units with its pivot at the foot.
    static std::vector<engine::Sprite> Frames(std::string_view path, float w, float h, engine::Color color);
    static engine::Sprite Card(float w, float h, engine::Color color, float pivotY = 0);
    // A clip of the sheet's frames named "<clip>_<n>" when the sheet has them, else `count` frames of
    // the stand-in card; events at frames.
    static engine::AnimationClip Clip(std::string_view path, std::string_view clip, int count, float frameRate,
                                      bool loop, float w, float h, engine::Color color,
                                      std::vector<engine::AnimationEvent> events = {});
};

}  // namespace SystemModule
