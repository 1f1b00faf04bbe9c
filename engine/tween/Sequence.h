#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline. A tween put into a sequence leaves the runner: the
// sequence drives it. Each tween takes its start values when the timeline first reaches it; callbacks run
// when the timeline passes their time playing forward. Easing a sequence is not supported (Linear).
class Sequence final : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    // After everything so far.
    Sequence& Append(TweenPtr tween);
    // At the same time as the last tween placed.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float time, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

protected:
    void ApplyLocal(float local, bool forward) override;
    bool ChildrenAlive() const override;

private:
    struct Item {
        float start;
        TweenPtr tween;  // null for a callback
        std::function<void()> callback;
        bool reached = false, done = false;
    };
    void Place(float start, TweenPtr tween);

    std::vector<Item> items_;
    float lastStart_ = 0;
    float previous_ = -1;
};

}  // namespace engine
