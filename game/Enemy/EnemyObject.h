#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Model/EnemyData.h"
#include "Misc/BFN.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Enemy {

// One enemy on the field (a pooled copy): takes hits with their feedback, pays per-hit coins in elite and
// boss areas, dies once, and hands its loot to the drop manager.
class EnemyObject : public engine::Component {
public:
    engine::GameObject* auraPar = nullptr;
    engine::GameObject* curePar = nullptr;
    float showCureTime = 2;
    const engine::Template* damageBox = nullptr;
    const engine::Template* bloodEffect = nullptr;
    const engine::Template* takeHitEffect = nullptr;
    engine::Vec2 generalScale{1, 1}, eliteScale{1.5f, 1.5f}, bossScale{2, 2};
    float correctedDistance = 0;
    float getPositionDelay = 1;

    const Data::Model::EnemyData& EnemyData() const { return data; }
    Data::Model::EnemyData& MutableEnemyData() { return data; }
    engine::Vec3 CenterPosition() const { return centerPosition; }
    bool IsDead() const { return isDead; }

    void InitEnemyData(Data::Model::EnemyData enemyData);
    void UpdateEnemyData();
    void RecoveryStatus();
    void Die();
    void DestroySelf();
    // True when this hit killed. A hit on an enemy that has already died changes nothing.
    bool TakeHit(BFN damage, bool isCritical, bool isSkill, const engine::Template* weaponHitEffect,
                 const std::vector<std::shared_ptr<engine::AudioClip>>* weaponHitSE);
    float GetAttackPositionX() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine GetPosition();
    engine::Routine DoShowCure();
    void CachePositions();
    void Buffs() { UpdateEnemyData(); }

    engine::GameObject* _transform = nullptr;
    engine::Animator* animator = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    engine::BoxCollider2D* boxCollider2D = nullptr;
    engine::Color defaultColor;
    Data::Model::EnemyData data;
    engine::Vec3 _position, takeHitPosition, centerPosition;
    bool isDead = false;
    bool positionsCached = false;
};

}  // namespace Enemy
