/*
 * Lays tweens and callbacks out on a timeline and applies them whenever the base class passes a
 * new local time to ApplyLocal. Placing an item stretches duration_; ApplyLocal then compares the
 * new time with previous_ to tell a step forward from a step back or a new loop. Children are
 * positioned with Goto, so their update and completion callbacks are called from here.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

// The length is measured now, so set delay and loops before placing: start 2, delay 0.5 and two
// loops of 1 s end at 4.5.
void Sequence::Place(float start, TweenPtr tween) {
    if (!tween) return;
    tween->inSequence_ = true;
    tween->playing_ = false;
    // A tween inside a sequence plays once through; infinite loops would never end the timeline.
    if (tween->loops_ == kInfinite) tween->loops_ = 1;
    lastStart_ = start;
    const float end = start + tween->delay_ + tween->FullDuration();
    duration_ = std::max(duration_, end);
    items_.push_back({start, std::move(tween), {}});
}

Sequence& Sequence::Append(TweenPtr tween) {
    Place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, TweenPtr tween) {
    Place(std::max(0.f, time), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    items_.push_back({std::max(0.f, time), nullptr, std::move(fn)});
    duration_ = std::max(duration_, time);
    return *this;
}

bool Sequence::ChildrenAlive() const {
    for (const Item& i : items_)
        if (i.tween && !i.tween->TargetAlive()) return false;
    return true;
}

void Sequence::ApplyLocal(float local, bool forward) {
    float before = previous_;
    previous_ = local;
    if (!forward || local < before) {
        // Going back (or a new loop): undo in reverse order so the earliest tween's start values win.
        const float to = forward ? 0.f : local;
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (!it->tween || !it->reached) continue;
            const float childTime = to - it->start - it->tween->delay_;
            // With A over 0-1 and B over 1-2, going back to 0.5 first puts B at its start, then A
            // at 0.5, so A has the last word on a shared value.
            it->tween->Goto(std::max(0.f, childTime));
            if (childTime < it->tween->FullDuration()) it->done = false;
        }
        if (!forward) {
            // Lies below any callback time, so a callback at 0 fires again on the next forward
            // pass.
            if (local <= 0) previous_ = -1;
            return;
        }
        before = -1;
    }
    for (Item& item : items_) {
        if (!item.tween) {
            // A callback at t fires once the timeline passes t: at the very start too.
            if (item.start > before && item.start <= local) item.callback();
            continue;
        }
        Tween& t = *item.tween;
        const float childTime = local - item.start - t.delay_;
        if (childTime < 0) continue;
        if (!item.reached) {
            // Start values are read on arrival, after the items before it in the list were
            // applied, so an appended move begins where the previous one ended.
            item.reached = true;
            t.EnsureStarted();
        }
        if (item.done) continue;
        t.Goto(childTime);
        if (t.onUpdate_) t.onUpdate_();
        if (childTime >= t.FullDuration()) {
            item.done = true;
            t.complete_ = true;
            if (t.onComplete_) t.onComplete_();
        }
    }
}

}  // namespace engine
