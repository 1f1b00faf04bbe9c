#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

// The simple canvas's clip player: named states that play on game time and show their frame on the
// object's CanvasImage or SpriteRenderer. A state's time may be set from outside (normalizedTime) and the
// result shown at once with Sample, which is how a player on real time drives it.
class LegacyAnimation : public Component {
public:
    struct State {
        AnimationClip clip;
        float time = 0;
        float speed = 1;
        bool enabled = false;

        const std::string& Name() const { return clip.name; }
        float Length() const { return clip.Length(); }
        float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
        void SetNormalizedTime(float t) { time = t * Length(); }
    };

    bool playAutomatically = true;

    void AddClip(AnimationClip clip);
    // Stops the other states and plays this one from its start; false when there is no such state.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const;
    State* Find(std::string_view name);
    std::vector<State>& States() { return states_; }

    // Shows the frame of the playing state at its time.
    void Sample();

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    std::vector<State> states_;
};

}  // namespace engine
