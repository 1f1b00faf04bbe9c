#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// A named handler called when playback reaches a frame. frame == frames.size() means the clip's end.
struct AnimationEvent {
    int frame = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    std::vector<Sprite> frames;
    float frameRate = 12.0f;
    bool loop = true;
    std::vector<AnimationEvent> events;

    float Length() const { return frames.empty() || frameRate <= 0 ? 0.0f : frames.size() / frameRate; }
};

// States are clips by name; a transition leaves `from` (empty: any state) for `to` when `trigger` is set,
// or, without a trigger, when `from` has played to its end.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
};

struct AnimatorController {
    std::vector<AnimationClip> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // the first state when empty

    const AnimationClip* Find(const std::string& name) const {
        for (const auto& c : states) {
            if (c.name == name) return &c;
        }
        return nullptr;
    }
};

}  // namespace engine
