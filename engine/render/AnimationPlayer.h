#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/render/AnimationClip.h"

namespace engine {

// Plays the states of an AnimatorController. Play and triggers take effect at the next Advance, so a
// caller that plays a clip and reads the state in the same frame still sees the old clip.
class AnimationPlayer {
public:
    using Handler = std::function<void()>;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // Back to the default state at its start, with no trigger or play waiting (an object switched off).
    void Rewind();

    void Play(const std::string& state, float normalizedTime = 0.0f);
    // Plays state from its start plus the time the current clip has run past its end, so that a chain
    // of clips keeps time whatever the frame step: Play drops that overshoot, so each clip of a chain
    // lasts a whole number of steps, longer at a coarse step than at a fine one.
    void PlayOn(const std::string& state);
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

    // Animation events call handlers by function name; every component that has one registers it.
    void AddEventHandler(const std::string& function, Handler handler);

    float speed = 1.0f;

    const std::string& CurrentClipName() const;
    // A Play asked for that the next Advance will apply: until then the clip and time read are the old ones.
    bool HasPendingPlay() const { return pendingPlay_.has_value(); }
    // 0 at the start, 1 at the end of the first play; keeps growing while the state holds.
    float NormalizedTime() const;
    const Sprite* CurrentSprite() const;

    // Moves playback by dt × speed, firing the events crossed while isActive() holds.
    void Advance(float dt, const std::function<bool()>& isActive);

private:
    void Enter(const AnimationClip* clip, float time);
    void FireEvents(float from, float to, bool includeFrom, const std::function<bool()>& isActive);
    const AnimatorTransition* TriggeredTransition() const;

    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* current_ = nullptr;
    float time_ = 0.0f;
    bool justEntered_ = false;
    std::optional<std::pair<std::string, float>> pendingPlay_;
    float pendingCarry_ = 0.0f;  // seconds the clip ran past its end, for a PlayOn
    float lastSpeed_ = 1.0f;     // the speed of the last Advance: the one the overshoot ran at
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, std::vector<Handler>, std::less<>> handlers_;
    std::set<std::string, std::less<>> warnedMissing_;
};

}  // namespace engine
