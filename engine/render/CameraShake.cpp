/*
 * Produces a decaying random offset by moving linearly between points that NextPoint picks on an
 * ellipse set by the two strengths. Start sets up the first segment, Update must then run each
 * frame to advance it, and the offset returns to zero once the duration has passed.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float CameraShake::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void CameraShake::Start(float duration, float strengthX, float strengthY, int vibrato, float randomness,
                        bool fadeOut) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    interval_ = 1.0f / std::max(vibrato, 1);
    randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    fadeOut_ = fadeOut;
    // Starting from the current offset keeps a restarted shake from jumping.
    fromX_ = offsetX_;
    fromY_ = offsetY_;
    angle_ = Random01() * 360.0f;
    NextPoint();
}

void CameraShake::Stop() {
    duration_ = elapsed_ = 0;
    offsetX_ = offsetY_ = 0;
}

void CameraShake::NextPoint() {
    segment_ = 0;
    const float fade = fadeOut_ && duration_ > 0 ? 1.0f - elapsed_ / duration_ : 1.0f;
    angle_ += 180.0f + (Random01() * 2.0f - 1.0f) * randomness_;
    const float rad = angle_ * std::numbers::pi_v<float> / 180.0f;
    toX_ = std::cos(rad) * strengthX_ * fade;
    toY_ = std::sin(rad) * strengthY_ * fade;
}

void CameraShake::Update(float dt) {
    if (!IsShaking()) {
        offsetX_ = offsetY_ = 0;
        return;
    }
    elapsed_ += dt;
    segment_ += dt;
    while (segment_ >= interval_ && IsShaking()) {
        fromX_ = toX_;
        fromY_ = toY_;
        // NextPoint zeroes segment_, so the overshoot is saved and put back; a long frame may pass
        // several points.
        const float left = segment_ - interval_;
        NextPoint();
        segment_ = left;
    }
    if (!IsShaking()) {
        offsetX_ = offsetY_ = 0;
        return;
    }
    const float k = segment_ / interval_;
    offsetX_ = fromX_ + (toX_ - fromX_) * k;
    offsetY_ = fromY_ + (toY_ - fromY_) * k;
}

}  // namespace engine
