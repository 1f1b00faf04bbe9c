#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value through a getter and a setter: moves, scales, fades, font sizes, count-ups.
template <class V>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // The end value is an offset from the start value.
    ValueTween& SetRelative(bool relative) {
        relative_ = relative;
        return *this;
    }
    ValueTween& From(V start) {
        fixedStart_ = true;
        start_ = start;
        return *this;
    }
    // A new end and duration, played from the value it has now, from the start of its time.
    void ChangeEndValue(V end, float duration) {
        end_ = end;
        relative_ = false;
        fixedStart_ = false;
        RestartFromHere(duration);
    }
    V StartValue() const { return start_; }
    V EndValue() const { return relative_ ? start_ + end_ : end_; }

protected:
    void Startup() override {
        if (!fixedStart_) start_ = get_();
    }
    void Apply(float t) override {
        const V to = EndValue();
        set_(start_ + (to - start_) * t);
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V start_{}, end_;
    bool relative_ = false, fixedStart_ = false;
};

}  // namespace engine
