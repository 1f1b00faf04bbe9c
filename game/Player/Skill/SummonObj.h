#pragma once

#include <string_view>

#include "Misc/BFN.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Camera;
}  // namespace engine

namespace Player::Skill {

// A summoned skill object that hits every enemy it touches and shakes the camera when it meets the
// ground. Nothing summons one yet: it waits for a skill that does.
class SummonObj : public engine::Component, public engine::TriggerListener {
public:
    static constexpr std::string_view startAnimation = "Start";
    static constexpr std::string_view endAnimation = "End";

    float shakeDuration = 0.3f;
    engine::Vec3 shakeStrength{0.3f, 0.3f, 0};
    engine::BoxCollider2D* attackBox = nullptr;

    const BFN& Damage() const { return damage; }
    void Begin(BFN damage);
    virtual void PlayStartAnimation();
    void PlayEndAnimation();
    void EnableAttackBox();
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

protected:
    void OnCreate() override;
    virtual void OnTriggerEnemy() {}
    virtual void OnTriggerGround() {}

    engine::Camera* _camera = nullptr;
    engine::Animator* _animator = nullptr;
    BFN damage;
};

}  // namespace Player::Skill
