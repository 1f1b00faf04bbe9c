#pragma once

#include "Player/Skill/SummonObj.h"

namespace engine {
class Rigidbody2D;
}

namespace Player::Skill {

// A sword that drops from the sky: it starts quickly, falls under heavy gravity and ends on the ground.
class HeavenSword : public SummonObj {
public:
    static constexpr float startSpeed = 1.6f;

    void PlayStartAnimation() override;
    void EnableGravity();
    void DestroySelf();

protected:
    void OnCreate() override;
    void OnTriggerGround() override;

private:
    engine::Rigidbody2D* _rigidbody = nullptr;
};

}  // namespace Player::Skill
