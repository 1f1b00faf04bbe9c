#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Ease.h"
#include "engine/scene/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Sequence;

// One running tween: a value change over time, or a Sequence of them. Made by the Tweens factory functions,
// it plays at once (Pause() right after making it to build it paused) and advances once a frame after the
// routines. By default it is killed when it completes; SetAutoKill(false) keeps it for Restart/PlayBackwards.
// A tween bound to a target (a game object or component) dies silently, without callbacks, once the target
// is destroyed; tweens of a sequence take the sequence with them.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int kInfinite = -1;

    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops kInfinite repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    // Advance by real time instead of game time.
    Tween& SetUnscaled(bool unscaled);
    Tween& SetTarget(Object* target);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    // Played backwards back to the start.
    Tween& OnRewind(std::function<void()> fn);

    void Play();
    void Pause();
    // From the start, delay included, playing forward.
    void Restart();
    void PlayForward();
    void PlayBackwards();
    // Jumps to the end (loops done) and completes.
    void Complete();
    // Stops for good; with complete, it jumps to the end and calls OnComplete first.
    void Kill(bool complete = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsBackwards() const { return backwards_; }
    float Duration() const { return duration_; }
    // Time played, loops included, delay excluded.
    float Elapsed() const { return elapsed_; }
    float FullDuration() const;
    Object* Target() const { return target_.Get(); }
    bool TargetAlive() const;

    // Called by the runner and by sequences.
    void Advance(float dt);
    bool Unscaled() const { return unscaled_; }
    // Places the tween at a time (loops included, delay excluded) and applies its value.
    void Goto(float elapsed);
    float Delay() const { return delay_; }
    bool InSequence() const { return inSequence_; }

protected:
    explicit Tween(float duration) : duration_(duration) {}

    // The values at the start are taken when the tween first plays (after its delay).
    virtual void Startup() {}
    // t is the eased fraction of one loop, 0 to 1 (it may overshoot with back and elastic curves).
    virtual void Apply(float /*t*/) {}
    // Where within one loop, in seconds; the default eases and calls Apply.
    virtual void ApplyLocal(float local, bool forward);
    virtual bool ChildrenAlive() const { return true; }
    void EnsureStarted();
    void RestartFromHere(float duration);

    float duration_;

private:
    friend class Sequence;
    void Evaluate(bool forward);

    Ease ease_ = Ease::OutQuad;
    float delay_ = 0, delayLeft_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool autoKill_ = true, unscaled_ = false;
    Ref<Object> target_;
    bool hasTarget_ = false;
    std::function<void()> onUpdate_, onComplete_, onRewind_;

    float elapsed_ = 0;
    bool active_ = true, playing_ = true, backwards_ = false, complete_ = false, started_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
