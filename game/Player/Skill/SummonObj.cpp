/*
 * Runs a summoned object from Begin through its start clip to its contacts. The attack box stays
 * off until the clip's EnableAttackBox event; enemies then take the stored damage, and the ground
 * ends the attack. HeavenSword adds the fall, with animator events switching gravity on and
 * finally deactivating it.
 */
#include "Player/Skill/SummonObj.h"

#include "Enemy/EnemyObject.h"
#include "Player/Skill/HeavenSword.h"
#include "SystemModule/Audio/AudioManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Player::Skill {

void SummonObj::OnCreate() {
    _camera = engine::Camera::Main();
    _animator = Owner().GetComponent<engine::Animator>();
    if (!attackBox) attackBox = Owner().GetComponent<engine::BoxCollider2D>();
    if (attackBox) attackBox->SetEnabled(false);
    if (_animator) _animator->AddEventHandler("EnableAttackBox", [this] { EnableAttackBox(); });
}

void SummonObj::Begin(BFN value) {
    // Stored before the clip starts, since contacts read it later.
    damage = value;
    PlayStartAnimation();
}

void SummonObj::PlayStartAnimation() {
    if (_animator) _animator->Play(std::string(startAnimation));
}

void SummonObj::PlayEndAnimation() {
    if (_animator) _animator->Play(std::string(endAnimation));
}

void SummonObj::EnableAttackBox() {
    if (attackBox) attackBox->SetEnabled(true);
}

void SummonObj::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (other.Owner().CompareTag("Enemy")) {
        // Searches upward because the collider may sit on a child of the enemy.
        if (auto* enemy = other.Owner().GetComponentInParent<Enemy::EnemyObject>())
            enemy->TakeHit(damage, false, true, nullptr, nullptr);
        OnTriggerEnemy();
    } else if (other.Owner().CompareTag("Ground")) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayImpact();
        // Tries again in case there was no main camera at creation.
        if (!_camera) _camera = engine::Camera::Main();
        if (_camera) _camera->Shake(shakeDuration, {shakeStrength.x, shakeStrength.y}, 10, 90, true);
        OnTriggerGround();
        // Off after landing, so the object stops hitting enemies.
        if (attackBox) attackBox->SetEnabled(false);
    }
}

void HeavenSword::OnCreate() {
    SummonObj::OnCreate();
    _rigidbody = Owner().GetComponent<engine::Rigidbody2D>();
    if (_animator) {
        _animator->AddEventHandler("EnableGravity", [this] { EnableGravity(); });
        _animator->AddEventHandler("DestroySelf", [this] { DestroySelf(); });
    }
}

void HeavenSword::PlayStartAnimation() {
    // At 1.6 a clip of 0.8 seconds takes 0.5; EnableGravity restores normal speed for what
    // follows.
    if (_animator) _animator->speed = startSpeed;
    SummonObj::PlayStartAnimation();
}

void HeavenSword::EnableGravity() {
    if (_animator) _animator->speed = 1;
    if (_rigidbody) _rigidbody->SetGravityScale(50);
}

void HeavenSword::DestroySelf() {
    // Without this, a sword activated again would fall before its EnableGravity event.
    if (_rigidbody) _rigidbody->SetGravityScale(0);
    Owner().SetActive(false);
}

void HeavenSword::OnTriggerGround() {
    PlayEndAnimation();
}

}  // namespace Player::Skill
