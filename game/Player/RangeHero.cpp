/*
 * Aims and shoots for a ranged hero. Stopping stores the enemy's centre, moving clears it, and the
 * animator's ThrowProjectile event sends an arrow to the stored point. The arrow reports its hit
 * back through DamageToEnemy.
 */
#include "Player/RangeHero.h"

#include <cmath>

#include "Core/EventSystem/Events.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyObject.h"
#include "Player/Projectiles/Arrow.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"

namespace Player {

using Core::EventSystem::Events;

void RangeHero::OnCreate() {
    PlayerObj::OnCreate();
    if (animator) animator->AddEventHandler("ThrowProjectile", [this] { ThrowProjectile(); });
}

void RangeHero::OnEnable() {
    PlayerObj::OnEnable();
    Events::OnMoveStop.Add(this, &RangeHero::GetTarget);
    Events::OnMoveStart.Add(this, &RangeHero::ClearTarget);
}

void RangeHero::OnDisable() {
    PlayerObj::OnDisable();
    Events::OnMoveStop.Remove(this, &RangeHero::GetTarget);
    Events::OnMoveStart.Remove(this, &RangeHero::ClearTarget);
}

// Sampled once per stop, so arrows keep flying to this point even if the enemy moves.
void RangeHero::GetTarget() {
    auto* enemies = Enemy::EnemyManager::Instance();
    Enemy::EnemyObject* enemy = enemies ? enemies->GetNowEnemy() : nullptr;
    enemyPosition = enemy ? enemy->CenterPosition() : engine::Vec3{};
}

// The parameters are unused; they match what OnMoveStart passes.
void RangeHero::ClearTarget(bool, std::function<void()>) {
    enemyPosition = {};
}

void RangeHero::ThrowProjectile() {
    // A zero vector stands for having no target.
    if (enemyPosition == engine::Vec3{} || !projectilePrefab || Reincarnating()) return;
    if (shootSE)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySE(shootSE);
    const engine::Vec3 start = Owner().Position() + projectilePosition;
    // Angle in degrees: a target 3 right and 3 up gives 45.
    const float angle =
        std::atan2(enemyPosition.y - start.y, enemyPosition.x - start.x) * 180.0f / 3.14159265358979f;
    engine::GameObject* copy = SystemModule::PoolSystem::PoolManager::Release(*projectilePrefab, start, angle);
    // The arrow may outlive the hero; the callback then returns false and deals no damage.
    if (auto* arrow = copy->GetComponent<Projectiles::Arrow>())
        arrow->BeginFly(enemyPosition, [self = engine::Ref<RangeHero>(this)](engine::BoxCollider2D& col, bool isAP) {
            return self && self->DamageToEnemy(col, isAP);
        });
}

}  // namespace Player
