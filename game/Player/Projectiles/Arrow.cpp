/*
 * Flies an arrow by tween and settles the hit on arrival. Contacts on the way only record a
 * collider; Land passes it to the damage callback. The arrow ends deactivated, so BeginFly resets
 * what the last flight left.
 */
#include "Player/Projectiles/Arrow.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Player::Projectiles {

void Arrow::OnCreate() {
    _animator = Owner().GetComponent<engine::Animator>();
    // Half the box width in world units: width 1 at scale 0.8 gives 0.4, so a target at x = 5 is
    // approached to 4.6.
    if (auto* box = Owner().GetComponent<engine::BoxCollider2D>())
        correctedRange = box->Size().x * Owner().LossyScale().x * 0.5f;
    if (_animator) _animator->AddEventHandler("DestroySelf", [this] { DestroySelf(); });
}

void Arrow::BeginFly(engine::Vec3 target, DamageCallback damage) {
    enemyCol = nullptr;
    damageCallback = std::move(damage);
    if (_animator) _animator->Play("Idle");
    auto fly = engine::Tweens::Move(Owner(), {target.x - correctedRange, target.y * 1.1f, target.z}, moveTime);
    fly->SetEase(engine::Ease::InQuad).OnComplete([self = engine::Ref<Arrow>(this)] {
        if (self && self->IsActiveAndEnabled()) self->StartRoutine(self->Land());
    });
}

engine::Routine Arrow::Land() {
    // The extra frame lets a contact from the end of the flight arrive before enemyCol is read.
    co_await engine::NextFrame();
    if (engine::BoxCollider2D* col = enemyCol.Get()) {
        // A kill removes the arrow at once; otherwise the Hit clip plays if there is one.
        if (damageCallback && damageCallback(*col, false)) {
            DestroySelf();
            co_return;
        }
    }
    if (_animator && _animator->Controller() && _animator->Controller()->Find("Hit"))
        _animator->Play("Hit");
    else
        DestroySelf();
}

void Arrow::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (other.Owner().CompareTag("Enemy")) enemyCol = &other;
}

void Arrow::DestroySelf() {
    if (_animator) _animator->Play("Idle");
    Owner().SetActive(false);
}

}  // namespace Player::Projectiles
