#pragma once

#include <functional>

#include "Player/PlayerObj.h"
#include "engine/core/Math.h"

namespace Player {

// A hero that shoots: on its release frame an arrow flies to the fought enemy's centre.
class RangeHero : public PlayerObj {
public:
    const engine::Template* projectilePrefab = nullptr;
    engine::Vec3 projectilePosition{0.5f, 1.0f, 0};
    std::shared_ptr<engine::AudioClip> shootSE;

    engine::Vec3 EnemyPosition() const { return enemyPosition; }
    void GetTarget();
    void ClearTarget(bool isDash, std::function<void()> callback);
    void ThrowProjectile();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 enemyPosition{};
};

}  // namespace Player
