/*
 * Runs the clock and state of a tween. Advance uses up the delay, takes the start values once
 * through EnsureStarted, moves elapsed_ and calls Evaluate, which turns the total time into a time
 * within one loop for ApplyLocal. Goto enters at Evaluate directly, skipping the delay and the
 * callbacks, and has no visible effect until the tween has started. Killing only clears flags; the
 * runner drops the tween later.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {
constexpr float kEpsilon = 1e-5f;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = delayLeft_ = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero counts as one loop, and a negative number as endless.
    loops_ = loops < 0 ? kInfinite : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    // Remembered separately, so that a destroyed target can be told from a tween that never had
    // one.
    hasTarget_ = target != nullptr;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnRewind(std::function<void()> fn) {
    onRewind_ = std::move(fn);
    return *this;
}

bool Tween::TargetAlive() const {
    return (!hasTarget_ || target_) && ChildrenAlive();
}

float Tween::FullDuration() const {
    return loops_ == kInfinite ? std::numeric_limits<float>::infinity() : duration_ * float(loops_);
}

void Tween::Play() {
    if (active_) playing_ = true;
}
void Tween::Pause() {
    playing_ = false;
}

void Tween::Restart() {
    if (!active_) return;
    delayLeft_ = delay_;
    backwards_ = false;
    complete_ = false;
    playing_ = true;
    if (started_) {
        // Puts the start value back at once, even if a delay follows; the start values themselves
        // are not read again.
        Goto(0);
    } else {
        elapsed_ = 0;
    }
}

void Tween::PlayForward() {
    if (!active_) return;
    backwards_ = false;
    if (elapsed_ < FullDuration()) complete_ = false;
    playing_ = true;
}

void Tween::PlayBackwards() {
    if (!active_) return;
    backwards_ = true;
    complete_ = false;
    // At the start there is nothing to rewind, so the tween stays stopped and onRewind_ is not
    // called.
    playing_ = elapsed_ > 0;
}

void Tween::Complete() {
    if (!active_ || loops_ == kInfinite) return;
    EnsureStarted();
    Goto(FullDuration());
    complete_ = true;
    playing_ = false;
    if (onComplete_) onComplete_();
    // The callback may have restarted the tween, which clears complete_ and so spares it.
    if (autoKill_ && complete_) Kill();
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete && !complete_) {
        // Keeps Complete from calling Kill in turn; the flags are cleared below in any case, also
        // for an endless tween, which Complete leaves alone.
        autoKill_ = false;
        Complete();
    }
    active_ = false;
    playing_ = false;
}

void Tween::EnsureStarted() {
    if (started_ || !TargetAlive()) return;
    started_ = true;
    Startup();
}

void Tween::RestartFromHere(float duration) {
    duration_ = std::max(0.f, duration);
    // Makes EnsureStarted run Startup again, so the current values become the new start.
    started_ = false;
    elapsed_ = 0;
    delayLeft_ = 0;
    complete_ = false;
    backwards_ = false;
    EnsureStarted();
}

void Tween::ApplyLocal(float local, bool) {
    Apply(duration_ > 0 ? ApplyEase(ease_, local / duration_) : 1.f);
}

void Tween::Evaluate(bool forward) {
    // A dead target is never touched, whoever asks.
    if (!TargetAlive()) {
        active_ = playing_ = false;
        return;
    }
    if (!started_) return;
    const float full = FullDuration();
    float local;
    long loop;
    if (duration_ <= 0) {
        local = duration_;
        loop = 0;
    } else if (elapsed_ >= full) {
        // The exact end needs its own case: with three loops of 2 s, 6 / 2 would give loop 3 at
        // local 0 and snap back to the start, instead of loop 2 at local 2.
        loop = loops_ - 1;
        local = duration_;
    } else {
        loop = static_cast<long>(std::floor(elapsed_ / duration_));
        local = elapsed_ - float(loop) * duration_;
    }
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        // Odd loops run back: with a duration of 2, elapsed 2.5 is loop 1 at 0.5, which becomes
        // 1.5. The flipped direction tells a sequence that it is rewinding.
        local = duration_ - local;
        forward = !forward;
    }
    ApplyLocal(local, forward);
}

void Tween::Goto(float elapsed) {
    elapsed_ = std::clamp(elapsed, 0.f, FullDuration());
    Evaluate(true);
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_) return;
    if (!TargetAlive()) {
        active_ = playing_ = false;
        return;
    }
    // Keep this tween alive through its own callbacks (one may drop the last handle).
    auto keep = shared_from_this();
    if (!backwards_ && delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kEpsilon) return;
        // Time beyond the delay is played in the same frame: 0.010 left and a step of 0.016 leave
        // 0.006.
        dt = std::max(0.f, -delayLeft_);
        delayLeft_ = 0;
    }
    EnsureStarted();
    const float full = FullDuration();
    elapsed_ = std::clamp(elapsed_ + (backwards_ ? -dt : dt), 0.f, full);
    // Frame times add up with rounding; a hair from either end counts as the end.
    if (elapsed_ > full - kEpsilon) elapsed_ = full;
    if (elapsed_ < kEpsilon) elapsed_ = 0;
    Evaluate(!backwards_);
    if (onUpdate_) onUpdate_();
    if (!active_ || !playing_) return;
    if (!backwards_ && elapsed_ >= full) {
        complete_ = true;
        // Cleared before the callback, so that a Restart made inside it sets playing_ again and
        // the check below does not kill the tween.
        playing_ = false;
        if (onComplete_) onComplete_();
        if (autoKill_ && complete_ && !playing_) Kill();
    } else if (backwards_ && elapsed_ <= 0) {
        playing_ = false;
        if (onRewind_) onRewind_();
    }
}

}  // namespace engine
