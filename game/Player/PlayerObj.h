#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Misc/BFN.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Camera;
class GameObject;
}  // namespace engine

namespace Player {

class PlayerStateMachine;

// The hero body: turns each contact of its attack box with an enemy into one hit of the right kind,
// shows the pickup texts, switches the buff aura and the recovery glow, and while it is on the field
// keeps the derived stats recomputing on the events that change them.
class PlayerObj : public engine::Component, public engine::TriggerListener {
public:
    const engine::Template* slashHitPrefab = nullptr;
    const engine::Template* takeItemTextPrefab = nullptr;
    engine::BoxCollider2D* attackBox = nullptr;
    engine::GameObject* recoverEnergyEffect = nullptr;
    engine::GameObject* buffAuraEffect = nullptr;
    float AttackDistance = 1.5f;
    float ScreenX = 0.35f;
    std::vector<std::shared_ptr<engine::AudioClip>> weaponHitSE;
    const engine::Template* levelUpTextPrefab = nullptr;

    void TapDamage();
    void EnableAttackBox();
    void EnableSPAttackBox();
    void DisableAttackBox();
    bool IsSPAttack() const { return isSPAttack; }
    // One hit on the enemy owning col; true when it died.
    bool DamageToEnemy(engine::BoxCollider2D& col, bool isAP);

    void ShowTakeItemText(const std::string& text);
    // The level-up text above the hero (the pickup text when the scene has no level-up text).
    void ShowLevelUpText(const std::string& text);
    void BuffStart();
    void BuffEnd();
    void ShowRecoverEnergyEffect();
    void TakeCoin(BFN money);
    void TakeSoul(BFN soul);
    void TakeDiamond(int diamond);
    void TakeRuneFragments(int count);
    void TakeOriginalRunes(int count);

    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The hero is between its reincarnation clip and the reload: its hits count for nothing.
    bool Reincarnating() const;

    engine::Animator* animator = nullptr;
    engine::GameObject* _transform = nullptr;
    PlayerStateMachine* stateMachine = nullptr;
    bool isSPAttack = false;
};

}  // namespace Player
