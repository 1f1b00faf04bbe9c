#pragma once

#include <functional>

#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace Player::Projectiles {

// The ranged hero's arrow: flies to just before its target and, if it met an enemy on the way, hits it.
class Arrow : public engine::Component, public engine::TriggerListener {
public:
    using DamageCallback = std::function<bool(engine::BoxCollider2D&, bool)>;

    float moveTime = 0.3f;

    void BeginFly(engine::Vec3 target, DamageCallback damage);
    void DestroySelf();
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

protected:
    void OnCreate() override;

private:
    engine::Routine Land();

    engine::Ref<engine::BoxCollider2D> enemyCol;
    float correctedRange = 0;
    engine::Animator* _animator = nullptr;
    DamageCallback damageCallback;
};

}  // namespace Player::Projectiles
