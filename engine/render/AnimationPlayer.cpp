/*
 * Plays one clip at a time from an AnimatorController. Play and PlayOn only leave a request;
 * Advance applies it, or failing that a triggered transition, then moves time_, fires the events
 * crossed and finally follows a transition without a trigger if the clip has ended. time_ counts
 * clip seconds since the start and is not wrapped for looping clips, so CurrentSprite and
 * FireEvents work out the loop themselves. current_ points into the controller's states, which
 * controller_ keeps alive.
 */
#include "engine/render/AnimationPlayer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void AnimationPlayer::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // current_ may still point into the previous controller here; Rewind replaces it before it is
    // read again. Event handlers stay registered.
    Rewind();
}

void AnimationPlayer::Rewind() {
    current_ = nullptr;
    pendingPlay_.reset();
    pendingCarry_ = 0.0f;
    triggers_.clear();
    if (!controller_ || controller_->states.empty()) return;
    const AnimationClip* first = controller_->defaultState.empty()
                                     ? &controller_->states.front()
                                     : controller_->Find(controller_->defaultState);
    // A default state that names no clip falls back to the first one.
    Enter(first ? first : &controller_->states.front(), 0.0f);
}

void AnimationPlayer::Play(const std::string& state, float normalizedTime) {
    pendingPlay_.emplace(state, normalizedTime);
    // Clears what an earlier PlayOn left, so that a plain Play starts exactly at the time asked
    // for.
    pendingCarry_ = 0.0f;
}

void AnimationPlayer::PlayOn(const std::string& state) {
    const float len = current_ ? current_->Length() : 0.0f;
    // Only a clip that does not loop and was running forwards can have an overshoot. With len 1,
    // time_ 1.1 and lastSpeed_ 2, the extra 0.1 clip seconds become a carry of 0.05 s, which
    // Advance multiplies by the speed again.
    const bool past = current_ && !current_->loop && len > 0 && time_ > len && lastSpeed_ > 0;
    pendingPlay_.emplace(state, 0.0f);
    // In seconds at the speed it ran at; at most one clip's worth, as a step ends one clip at most.
    pendingCarry_ = past ? std::min(time_ - len, len) / lastSpeed_ : 0.0f;
}

void AnimationPlayer::AddEventHandler(const std::string& function, Handler handler) {
    handlers_[function].push_back(std::move(handler));
}

const std::string& AnimationPlayer::CurrentClipName() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

float AnimationPlayer::NormalizedTime() const {
    if (!current_) return 0.0f;
    const float len = current_->Length();
    // A clip without length counts as finished, so code waiting for 1 does not wait forever.
    return len > 0 ? time_ / len : 1.0f;
}

const Sprite* AnimationPlayer::CurrentSprite() const {
    if (!current_ || current_->frames.empty()) return nullptr;
    const int n = static_cast<int>(current_->frames.size());
    // The small addition makes up for rounding in the summed time: 2.99999 shows frame 3, not
    // frame 2.
    int frame = static_cast<int>(std::floor(time_ * current_->frameRate + 1e-4f));
    // The remainder is taken twice because it is negative for negative times: with 4 frames, frame
    // -1 gives -1, then 3, the last frame.
    frame = current_->loop ? ((frame % n) + n) % n : std::clamp(frame, 0, n - 1);
    return &current_->frames[frame];
}

void AnimationPlayer::Enter(const AnimationClip* clip, float time) {
    current_ = clip;
    time_ = time;
    // Lets the next Advance also fire events lying exactly at the entry time, such as those on
    // frame 0.
    justEntered_ = true;
}

const AnimatorTransition* AnimationPlayer::TriggeredTransition() const {
    // The first match in list order wins, even if a later transition names the current state and
    // this one leaves from any.
    for (const auto& t : controller_->transitions) {
        if (t.trigger.empty() || !triggers_.contains(t.trigger)) continue;
        if (t.from.empty() || t.from == current_->name) return &t;
    }
    return nullptr;
}

void AnimationPlayer::Advance(float dt, const std::function<bool()>& isActive) {
    if (!controller_ || !current_) return;
    float carry = 0.0f;
    // A requested play goes before triggers, which stay set for a later Advance.
    if (pendingPlay_) {
        auto [name, normalized] = std::move(*pendingPlay_);
        pendingPlay_.reset();
        if (const AnimationClip* clip = controller_->Find(name)) {
            Enter(clip, normalized * clip->Length());
            carry = std::exchange(pendingCarry_, 0.0f);
        } else if (warnedMissing_.insert("state:" + name).second) {
            // Warned once per name. The prefix keeps states apart from event functions of the same
            // name, which share this set.
            spdlog::warn("animator has no state {}", name);
        }
    } else if (const AnimatorTransition* t = TriggeredTransition()) {
        if (const AnimationClip* clip = controller_->Find(t->to)) {
            // Only the trigger that was followed is used up, and only when its target exists.
            triggers_.erase(t->trigger);
            Enter(clip, 0.0f);
        }
    }

    const float from = time_;
    time_ += (dt + carry) * speed;
    lastSpeed_ = speed;
    const bool entered = justEntered_;
    justEntered_ = false;
    FireEvents(from, time_, entered, isActive);

    const float len = current_->Length();
    if (len > 0 && time_ >= len) {
        for (const auto& t : controller_->transitions) {
            // An empty `from` does not mean any state here. A looping clip is not exempt: with
            // such a transition it leaves after its first play.
            if (!t.trigger.empty() || t.from != current_->name) continue;
            if (const AnimationClip* next = controller_->Find(t.to)) {
                Enter(next, 0.0f);
                break;
            }
        }
    }
}

void AnimationPlayer::FireEvents(float from, float to, bool includeFrom,
                                 const std::function<bool()>& isActive) {
    const AnimationClip* clip = current_;
    // Playing backwards fires nothing.
    if (clip->events.empty() || clip->frameRate <= 0 || to < from) return;
    const float len = clip->Length();
    // Times of the events crossed in (from, to], or [from, to] right after entering; a looping clip
    // crosses its events once per loop.
    const float first = clip->loop && len > 0 ? std::floor(from / len) : 0.0f;
    const float last = clip->loop && len > 0 ? std::floor(to / len) : 0.0f;
    // For a looping clip of length 1 moving from 0.9 to 2.1, loops 0 to 2 are tried: an event on
    // frame 0 fires at 1 and 2, one at 0.5 only at 1.5.
    for (float loop = first; loop <= last; loop += 1.0f) {
        for (const auto& e : clip->events) {
            const float t = loop * len + e.frame / clip->frameRate;
            // Leaving out `from` keeps an event that ended the last step from firing again in this
            // one.
            const bool crossed = (t > from || (includeFrom && t == from)) && t <= to;
            if (!crossed) continue;
            // A handler may switch the object off or change the clip: stop dispatching then.
            if (!isActive() || current_ != clip) return;
            auto it = handlers_.find(e.function);
            if (it == handlers_.end()) {
                if (warnedMissing_.insert(e.function).second) {
                    spdlog::warn("animation event {} of clip {} has no handler", e.function, clip->name);
                }
                continue;
            }
            const auto handlers = it->second;  // a handler may register more
            for (const auto& h : handlers)
                h();
        }
    }
}

}  // namespace engine
