/*
 * Plays frame clips by moving the time of enabled states on and copying the matching frame to the
 * object's image or sprite renderer. Play leaves one state enabled, OnLateUpdate advances it, and
 * Sample turns its time into a frame without changing the state.
 */
#include "engine/render/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LegacyAnimation::AddClip(AnimationClip clip) {
    if (State* s = Find(clip.name)) {
        // Only the clip is replaced; the state keeps its time, speed and enabled flag.
        s->clip = std::move(clip);
        return;
    }
    states_.push_back(State{std::move(clip)});
}

LegacyAnimation::State* LegacyAnimation::Find(std::string_view name) {
    for (State& s : states_)
        if (s.clip.name == name) return &s;
    return nullptr;
}

bool LegacyAnimation::Play(std::string_view name) {
    State* target = Find(name);
    if (!target) return false;
    for (State& s : states_)
        s.enabled = false;
    target->enabled = true;
    target->time = 0;
    Sample();
    return true;
}

void LegacyAnimation::Stop() {
    for (State& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

bool LegacyAnimation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

void LegacyAnimation::OnEnable() {
    // A state that is still enabled carries on from its time instead of starting again.
    if (playAutomatically && !states_.empty() && !IsPlaying()) Play(states_.front().Name());
}

void LegacyAnimation::OnLateUpdate() {
    for (State& s : states_) {
        if (!s.enabled) continue;
        s.time += Time::DeltaTime() * s.speed;
        // A clip that does not loop holds its last frame and stops.
        if (!s.clip.loop && s.time >= s.Length()) {
            // Sample has to run before the state is disabled, since it skips disabled states and
            // the last frame would not be shown.
            s.time = s.Length();
            Sample();
            s.enabled = false;
            return;
        }
    }
    Sample();
}

void LegacyAnimation::Sample() {
    for (State& s : states_) {
        if (!s.enabled || s.clip.frames.empty()) continue;
        const int n = static_cast<int>(s.clip.frames.size());
        const float len = s.Length();
        float t = s.time;
        // The stored time of a loop keeps growing and is wrapped only here: at length 0.8, time
        // 2.0 shows 0.4.
        if (s.clip.loop && len > 0) t = std::fmod(t, len);
        // fmod keeps the sign, so a negative time counts back from the end: -0.25 at length 1
        // becomes 0.75.
        if (t < 0) t += len;
        // A time equal to the length would index one past the end: 0.8 at 10 frames per second
        // gives 8, held to 7 in a clip of 8.
        const int frame = std::clamp(static_cast<int>(t * s.clip.frameRate), 0, n - 1);
        const Sprite& sprite = s.clip.frames[static_cast<size_t>(frame)];
        if (auto* image = Owner().GetComponent<CanvasImage>()) image->sprite = sprite;
        if (auto* renderer = Owner().GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
        return;
    }
}

}  // namespace engine
