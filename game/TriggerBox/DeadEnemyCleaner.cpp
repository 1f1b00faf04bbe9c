/*
 * Shifts its object by the distance of each movement event while enabled, and on trigger contact
 * destroys enemies already marked as dead.
 */
#include "TriggerBox/DeadEnemyCleaner.h"

#include "Core/EventSystem/Events.h"
#include "Enemy/EnemyObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"

namespace TriggerBox {

using Core::EventSystem::Events;

void DeadEnemyCleaner::OnEnable() {
    Events::OnMoving.Add(this, &DeadEnemyCleaner::Move);
}

void DeadEnemyCleaner::OnDisable() {
    Events::OnMoving.Remove(this, &DeadEnemyCleaner::Move);
}

void DeadEnemyCleaner::Move(engine::Vec2 distance) {
    Owner().Translate({distance.x, distance.y, 0});
}

void DeadEnemyCleaner::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    // The tag filter spares living enemies that touch the box.
    if (!other.Owner().CompareTag("DeadEnemy")) return;
    // The EnemyObject is searched for up the parents, so the tagged collider may sit on a child of
    // the enemy.
    if (auto* enemy = other.Owner().GetComponentInParent<Enemy::EnemyObject>(true)) enemy->DestroySelf();
}

}  // namespace TriggerBox
