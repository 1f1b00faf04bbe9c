/*
 * Carries one enemy through its life on a pooled object. InitEnemyData resets what the last use
 * left behind and caches the points where effects appear; TakeHit shows the feedback, lowers the
 * health and calls Die once it reaches zero. Die reports to EnemyManager, which moves the areas
 * on, and then drops the rewards from this enemy's own data. The object stays active through Die,
 * and DestroySelf switches it off. Feedback is optional: an effect without a pool is skipped and
 * the hit still counts.
 */
#include "Enemy/EnemyObject.h"

#include "Cfg/ConfigTable.h"
#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Effect/TextEffects.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyView.h"
#include "Enums/EnemyAnimation.h"
#include "Misc/Utils.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/ItemManager.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Enemy {

using Cfg::Players::PlayerAffix;
using Core::EventSystem::Events;
using Data::GameData;
using Enums::AreaType;
using SystemModule::PoolSystem::PoolManager;

namespace {

// The trigger is the enum value's own name, so the animator's triggers have to be spelled the same
// way.
std::string Trigger(Enums::EnemyAnimation a) {
    return std::string(Cfg::EnumName(a));
}

// A pooled effect when its template has a pool; battle feedback is never worth stopping a hit for.
engine::GameObject* ReleaseEffect(const engine::Template* prefab, engine::Vec3 position) {
    if (!prefab || !PoolManager::Find(*prefab)) return nullptr;
    return PoolManager::Release(*prefab, position, 0);
}

}  // namespace

void EnemyObject::OnCreate() {
    _transform = &Owner();
    animator = Owner().GetComponentInChildren<engine::Animator>(true);
    sr = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
    boxCollider2D = Owner().GetComponent<engine::BoxCollider2D>();
    // Read at creation, before a tint is applied: InitEnemyData overwrites the sprite's colour,
    // and a reused copy gets its own back from here.
    if (sr) defaultColor = sr->color;
}

// Tied to being active rather than to creation, so copies resting in a pool do not listen and
// reuse does not subscribe twice.
void EnemyObject::OnEnable() {
    Events::OnBuffStart.Add(this, &EnemyObject::Buffs);
    Events::OnBuffEnd.Add(this, &EnemyObject::Buffs);
    Events::OnPlayerAffixCalc.Add(this, &EnemyObject::Buffs);
}

void EnemyObject::OnDisable() {
    Events::OnBuffStart.Remove(this, &EnemyObject::Buffs);
    Events::OnBuffEnd.Remove(this, &EnemyObject::Buffs);
    Events::OnPlayerAffixCalc.Remove(this, &EnemyObject::Buffs);
}

void EnemyObject::InitEnemyData(Data::Model::EnemyData enemyData) {
    data = std::move(enemyData);
    isDead = false;
    // Undoes the tag that Die set in an earlier use.
    Owner().SetTag("Enemy");
    engine::Vec2 scale = generalScale;
    engine::Color tint = defaultColor;
    if (data.AreaType != AreaType::General) {
        scale = data.AreaType == AreaType::Boss ? bossScale : eliteScale;
        const SDL_Color c = Utils::RandomEnemyColor();
        tint = engine::Color::FromBytes(c.r, c.g, c.b, c.a);
    }
    // The scale goes on before the points are cached, since CachePositions multiplies the collider
    // by it.
    Owner().SetLocalScale({scale.x, scale.y, 1});
    if (auraPar) auraPar->SetLocalScale({scale.x, scale.y, 1});
    if (sr) sr->color = tint;
    if (auraPar) auraPar->SetActive(data.Soul > BFN(0));
    // A copy fresh from its pool has never cached its points: take them now rather than show the first
    // second's hits at the world origin.
    if (!positionsCached) CachePositions();
    StartRoutine(GetPosition());
}

engine::Routine EnemyObject::GetPosition() {
    // A second reading, for an enemy that was moved after it was set up; after it the points stay
    // put.
    co_await engine::WaitSeconds(getPositionDelay);
    CachePositions();
}

void EnemyObject::CachePositions() {
    positionsCached = true;
    _position = Owner().Position();
    engine::Vec2 offset, size;
    if (boxCollider2D) {
        const engine::Vec3 s = Owner().LossyScale();
        offset = {boxCollider2D->Offset().x * s.x, boxCollider2D->Offset().y * s.y};
        size = {boxCollider2D->Size().x * s.x, boxCollider2D->Size().y * s.y};
    }
    // Hits show 0.6 of the width to the right of the collider's centre, just past its edge at 0.5:
    // a box 2 wide centred on x 10 gives 11.2.
    takeHitPosition = {_position.x + offset.x + 0.6f * size.x, _position.y + offset.y, _position.z};
    centerPosition = {_position.x + offset.x, _position.y + offset.y, _position.z};
}

// Recomputes money, experience and tap values from the area number and the player's present
// affixes, and leaves health, souls, runes and diamonds as they were set at the spawn.
void EnemyObject::UpdateEnemyData() {
    const Data::PlayerData& p = GameData::Player();
    const int area = data.AreaNumber;
    const float dropMoney = p.GetAffixValue(PlayerAffix::DropMoneyMultiplier);
    data.Money = GameFormula::GetDropMoney(area, BFN(dropMoney),
                                           BFN(p.GetAffixValue(PlayerAffix::TenfoldMoneyChance)));
    data.Exp = GameFormula::GetEnemyExp(area);
    if (data.AreaType != AreaType::General) {
        data.TapMoney = GameFormula::GetTapMoney(area, dropMoney);
        data.TapHp = GameFormula::GetTapHP(area, 0);
    }
    // Money was just recomputed from its base, so the multiplier applies once however often this
    // runs.
    if (data.IsChest) data.Money *= BFN(p.GetAffixValue(PlayerAffix::ChestMoneyMultiplier));
}

// Returns true for the hit that kills and false otherwise. The feedback comes before the health
// changes, so the killing blow shows its number too.
bool EnemyObject::TakeHit(BFN damage, bool isCritical, bool isSkill, const engine::Template* weaponHitEffect,
                          const std::vector<std::shared_ptr<engine::AudioClip>>* weaponHitSE) {
    // Two hits in one step (an arrow and a swing) reach a dead enemy: it must not die, drop or count twice.
    if (isDead) return false;
    if (weaponHitSE && !weaponHitSE->empty())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayRandomSE(*weaponHitSE);
    if (animator) animator->SetTrigger(Trigger(Enums::EnemyAnimation::TakeHit));

    auto& rnd = GameFormula::Random();
    float scale = 1;
    std::string text = damage.ToString();
    // An ordinary number grows to DamageText's maxTextSize; these reach 1.5 to 2 times that, 9 to
    // 12 with the default of 6.
    if (isCritical || isSkill) scale = rnd.Range(1.5f, 2.0f);
    if (isCritical) text = "<sprite=9>" + text;
    const engine::Vec2 jump{rnd.Range(0, 2), rnd.Range(1.5f, 3)};
    if (engine::GameObject* number = ReleaseEffect(damageBox, _position))
        if (auto* damageText = number->GetComponent<Effect::DamageText>()) damageText->Init(text, jump, isSkill, scale);

    if (weaponHitEffect && PoolManager::Find(*weaponHitEffect))
        PoolManager::Release(*weaponHitEffect, &Owner());
    ReleaseEffect(takeHitEffect, takeHitPosition);
    // The blood takes the enemy's scale, so it splashes in proportion to an elite or a boss.
    if (engine::GameObject* blood = ReleaseEffect(bloodEffect, _position)) blood->SetLocalScale(Owner().LocalScale());

    data.Hp -= damage;
    if (EnemyView* view = EnemyView::Instance()) view->SetCurrentHP(data.Hp);
    if (data.Hp <= BFN(0)) {
        Die();
        return true;
    }
    // Elites and bosses also pay for hits they survive. TapHp and damage must be above zero
    // because both end up as divisors below.
    if (data.AreaType != AreaType::General && data.TapHp > BFN(0) && damage > BFN(0)) {
        // This is TapMoney times the share of TapHp the hit dealt: 100 money, 50 TapHp and 10
        // damage give 100 / (50 / 10) = 20.
        BFN amount = data.TapMoney / (data.TapHp / damage);
        if (rnd.Value() <= GameData::Player().GetAffixValue(PlayerAffix::TenfoldMoneyChance)) amount *= BFN(10);
        // Rounded up, so a small hit worth 0.2 still pays 1.
        amount.Ceil();
        if (auto* items = SystemModule::ItemManager::Instance()) items->DropCoin(amount, _position, false, 1);
    }
    return false;
}

void EnemyObject::Die() {
    if (isDead) return;
    // Set before EnemyDie invokes its events, so a hit that arrives from one of them finds the
    // enemy already dead.
    isDead = true;
    const engine::Vec3 position = Owner().Position();
    Owner().SetTag("DeadEnemy");
    if (animator) animator->SetTrigger(Trigger(Enums::EnemyAnimation::Death));

    bool switching = false;
    if (EnemyManager* manager = EnemyManager::Instance()) switching = manager->EnemyDie(data, this);
    // When the environment is switching, starting the move is left to that switch.
    if (!switching)
        if (auto* move = SystemModule::MoveManager::Instance()) move->StartMove();

    if (auto* items = SystemModule::ItemManager::Instance()) {
        // The drops use this enemy's own data and the position read above, as the manager may
        // already be in the next area.
        items->DropCoin(data.Money, position, data.IsChest, 0);
        items->DropExp(data.Exp, position);
        if (data.Soul > BFN(0)) items->DropSoul(data.Soul, position);
        if (data.RuneFragments > 0) items->DropRuneFragments(data.RuneFragments, position);
        if (data.OriginalRunes > 0) items->DropOriginalRunes(data.OriginalRunes, position);
        if (data.Diamond > 0) items->DropDiamond(data.Diamond, position);
    }
    if (auraPar) auraPar->SetActive(false);
    if (curePar) curePar->SetActive(false);
}

void EnemyObject::DestroySelf() {
    Owner().SetActive(false);
    Owner().SetTag("Enemy");
}

// Restores the health alone; the countdown is reset by EnemyManager::RecoveryEnemyStatus, which
// calls this.
void EnemyObject::RecoveryStatus() {
    data.Hp = data.MaxHP;
    if (EnemyView* view = EnemyView::Instance()) view->SetCurrentHP(data.Hp);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayCure();
    StartRoutine(DoShowCure());
}

engine::Routine EnemyObject::DoShowCure() {
    if (curePar) curePar->SetActive(true);
    co_await engine::WaitSeconds(showCureTime);
    // Die may have hidden it during the wait, in which case this changes nothing.
    if (curePar) curePar->SetActive(false);
}

// Uses the live position rather than the cached _position, so the result follows an enemy that has
// moved.
float EnemyObject::GetAttackPositionX() const {
    return Owner().Position().x + correctedDistance;
}

}  // namespace Enemy
