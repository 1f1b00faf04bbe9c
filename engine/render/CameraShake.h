#pragma once

#include <cstdint>

namespace engine {

// A positional shake: the offset jumps `vibrato` times a second to a new point within `strength`, each
// direction turned from the last by up to `randomness` degrees off the opposite, easing linearly between
// points and, with fadeOut, shrinking to nothing at the end.
class CameraShake {
public:
    void Start(float duration, float strengthX, float strengthY, int vibrato = 10, float randomness = 90,
               bool fadeOut = true);
    void Stop();
    bool IsShaking() const { return elapsed_ < duration_; }
    void Update(float dt);
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }

private:
    void NextPoint();
    float Random01();

    float duration_ = 0, elapsed_ = 0;
    float strengthX_ = 0, strengthY_ = 0;
    float interval_ = 0.1f, randomness_ = 90;
    bool fadeOut_ = true;
    float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0, segment_ = 0;
    float angle_ = 0;
    float offsetX_ = 0, offsetY_ = 0;
    std::uint32_t rng_ = 0x2545f491u;
};

}  // namespace engine
