/*
 * Connects the hero body to its animation, its attack box and the event bus. Animation events
 * switch the box on and off, and a contact with an enemy while it is on becomes one hit through
 * DamageToEnemy. While the object is enabled, it also routes purchase, buff, soul and level events
 * to the PlayerService calculations, and pickups to floating texts. isSPAttack is shared between
 * the animation callbacks and the contact handler, so it must be set before the box goes on and
 * read before it goes off.
 */
#include "Player/PlayerObj.h"

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Effect/TextEffects.h"
#include "Enemy/EnemyObject.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerStateMachine.h"
#include "Service/PlayerService.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Player {

using Core::EventSystem::Events;
using Data::GameData;
using Service::PlayerService;

void PlayerObj::OnCreate() {
    _transform = &Owner();
    animator = Owner().GetComponent<engine::Animator>();
    stateMachine = Owner().GetComponent<PlayerStateMachine>();
    if (animator) {
        // The strings must match the event names in the animation clips, since the handlers are
        // found by name.
        animator->AddEventHandler("EnableAttackBox", [this] { EnableAttackBox(); });
        animator->AddEventHandler("EnableSPAttackBox", [this] { EnableSPAttackBox(); });
        animator->AddEventHandler("DisableAttackBox", [this] { DisableAttackBox(); });
    }
    // Starts off, so that touching an enemy does nothing until a swing enables the box.
    if (attackBox) attackBox->SetEnabled(false);
}

// Each Add here needs its matching Remove in OnDisable. A forgotten one would leave a handler on a
// disabled object and register it a second time on the next enable.
void PlayerObj::OnEnable() {
    Events::OnBuffStart.Add(this, &PlayerObj::BuffStart);
    Events::OnBuffEnd.Add(this, &PlayerObj::BuffEnd);
    Events::OnEnergyRecover.Add(this, &PlayerObj::ShowRecoverEnergyEffect);
    Events::OnTakeMoney.Add(this, &PlayerObj::TakeCoin);
    Events::OnTakeSoulStorage.Add(this, &PlayerObj::TakeSoul);
    Events::OnTakeRuneFragments.Add(this, &PlayerObj::TakeRuneFragments);
    Events::OnTakeOriginalRunes.Add(this, &PlayerObj::TakeOriginalRunes);
    Events::OnTakeDiamond.Add(this, &PlayerObj::TakeDiamond);
    // Events that change the player's affixes. EquipmentMethod::BuyEquip ends with the first of
    // them, so an advanced piece counts at once. The braced list deduces one pointer type, so only
    // events of the same type can share a loop.
    for (auto* e : {&Events::OnEnhanceEquipSuccess, &Events::OnBuyHeroSuccess, &Events::OnLvUpHeroSuccess,
                    &Events::OnSummonArtifactSuccess, &Events::OnLvUpArtifactSuccess,
                    &Events::OnRecycleArtifactSuccess})
        e->Add(&PlayerService::CalcPlayerAffix);
    // Events after which damage is recalculated, such as the one sent by
    // EquipmentMethod::EquipLevelUp.
    for (auto* e : {&Events::OnLvUpEquipSuccess, &Events::OnIdentifyRuneSuccess, &Events::OnTransferRuneSuccess,
                    &Events::OnBuffStart, &Events::OnBuffEnd, &Events::OnSoulChange, &Events::OnLevelUp})
        e->Add(&PlayerService::CalcDamage);
    Events::OnLevelUp.Add(&PlayerService::CalcMaxEnergy);
    Events::OnBuffStart.Add(&PlayerService::CalcMoveSpeed);
    Events::OnBuffEnd.Add(&PlayerService::CalcMoveSpeed);
}

// Mirrors OnEnable; an event added to one of its loops must be added to the same loop here.
void PlayerObj::OnDisable() {
    Events::OnBuffStart.Remove(this, &PlayerObj::BuffStart);
    Events::OnBuffEnd.Remove(this, &PlayerObj::BuffEnd);
    Events::OnEnergyRecover.Remove(this, &PlayerObj::ShowRecoverEnergyEffect);
    Events::OnTakeMoney.Remove(this, &PlayerObj::TakeCoin);
    Events::OnTakeSoulStorage.Remove(this, &PlayerObj::TakeSoul);
    Events::OnTakeRuneFragments.Remove(this, &PlayerObj::TakeRuneFragments);
    Events::OnTakeOriginalRunes.Remove(this, &PlayerObj::TakeOriginalRunes);
    Events::OnTakeDiamond.Remove(this, &PlayerObj::TakeDiamond);
    for (auto* e : {&Events::OnEnhanceEquipSuccess, &Events::OnBuyHeroSuccess, &Events::OnLvUpHeroSuccess,
                    &Events::OnSummonArtifactSuccess, &Events::OnLvUpArtifactSuccess,
                    &Events::OnRecycleArtifactSuccess})
        e->Remove(&PlayerService::CalcPlayerAffix);
    for (auto* e : {&Events::OnLvUpEquipSuccess, &Events::OnIdentifyRuneSuccess, &Events::OnTransferRuneSuccess,
                    &Events::OnBuffStart, &Events::OnBuffEnd, &Events::OnSoulChange, &Events::OnLevelUp})
        e->Remove(&PlayerService::CalcDamage);
    Events::OnLevelUp.Remove(&PlayerService::CalcMaxEnergy);
    Events::OnBuffStart.Remove(&PlayerService::CalcMoveSpeed);
    Events::OnBuffEnd.Remove(&PlayerService::CalcMoveSpeed);
}

bool PlayerObj::Reincarnating() const {
    // Without a state machine the hero counts as not reincarnating, so attacks go on.
    return stateMachine && stateMachine->IsReincarnation();
}

void PlayerObj::TapDamage() {
    // Deals no damage itself: it only speeds up the animation. The speed is assigned, not
    // multiplied, so repeated taps do not add up.
    if (animator && !Reincarnating()) animator->speed = Cfg::ConfigTable::Global().TapAttackSpeed();
}

void PlayerObj::EnableAttackBox() {
    // Set before the box goes on, so that a contact finds the right kind of attack. It also clears
    // the mark of an SP attack whose disable event never came.
    isSPAttack = false;
    if (attackBox) attackBox->SetEnabled(true);
}

void PlayerObj::EnableSPAttackBox() {
    isSPAttack = true;
    if (attackBox) attackBox->SetEnabled(true);
}

// Called by the animation at the end of a swing and by OnTriggerEnter2D after a contact; a second
// call changes nothing.
void PlayerObj::DisableAttackBox() {
    isSPAttack = false;
    if (attackBox) attackBox->SetEnabled(false);
}

void PlayerObj::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (other.Owner().CompareTag("Enemy")) {
        // One swing hits at most one enemy: the box goes off with the first contact.
        if (attackBox && attackBox->Enabled()) {
            // Must come before DisableAttackBox, which clears isSPAttack; the other way round, an
            // SP hit would be counted as a normal one. The result is not used, so the box goes off
            // even when no damage was dealt.
            DamageToEnemy(other, isSPAttack);
            DisableAttackBox();
        }
    } else if (other.Owner().CompareTag("TileMapBound")) {
        // Sent whether or not the attack box is on.
        Events::OnEnterTileMapBound.Invoke();
    }
}

// Works out the damage from the kind of attack, then hands it to the enemy found from the
// collider. Returns false while reincarnating or when the collider belongs to no enemy, otherwise
// what TakeHit returns.
bool PlayerObj::DamageToEnemy(engine::BoxCollider2D& col, bool isAP) {
    if (Reincarnating()) return false;
    Data::PlayerData& p = GameData::Player();
    BFN damage;
    bool critical = false;
    engine::Camera* camera = engine::Camera::Main();
    if (isAP) {
        // The first skill in the list scales the SP attack: a Value of 3 with a TapDamage of 200
        // gives 600. With an empty list the factor is 1. This branch makes no critical check, so
        // critical stays false.
        const float value = p.SkillList.empty() ? 1.0f : p.SkillList.front().Value;
        damage = BFN(value) * p.TapDamage;
        if (camera) camera->Shake(0.2f, {0.3f, 0.3f}, 10, 90, true);
    } else {
        PlayerManager* ledger = PlayerManager::Instance();
        // Without a ledger there is no critical hit.
        critical = ledger && ledger->CriticalCheck();
        // IsTapping is set by PlayerManager::TapAttack.
        damage = GameData::IsTapping ? p.TapDamage : p.AutoDamage;
        if (critical) {
            Events::OnCriticalAttack.Invoke();
            p.Record.CriticalNumber += BFN(1);
            // The affix value is used as a factor, not as a bonus: 400 damage with a value of 1.5
            // becomes 600.
            damage *= BFN(p.GetAffixValue(Cfg::Players::PlayerAffix::CriticalDamage));
            if (camera) camera->Shake(0.2f, {0.1f, 0.1f}, 10, 90, true);
        }
    }
    // Searches upwards too, because the collider may sit on a child of the enemy object.
    auto* enemy = col.Owner().GetComponentInParent<Enemy::EnemyObject>();
    if (!enemy) return false;
    return enemy->TakeHit(damage, critical, isAP, slashHitPrefab, &weaponHitSE);
}

void PlayerObj::ShowTakeItemText(const std::string& text) {
    // The text needs both a prefab and a pool for it; without either, the pickup shows nothing.
    // Tested first because Release is used without a further check of its result.
    if (!takeItemTextPrefab || !SystemModule::PoolSystem::PoolManager::Find(*takeItemTextPrefab)) return;
    engine::GameObject* copy =
        SystemModule::PoolSystem::PoolManager::Release(*takeItemTextPrefab, Owner().Position(), 0);
    if (auto* effect = copy->GetComponent<Effect::TakeItemText>()) effect->Begin(text, 1);
}

void PlayerObj::ShowLevelUpText(const std::string& text) {
    // Without its own prefab or pool, the level-up text falls back to the pickup text.
    if (!levelUpTextPrefab || !SystemModule::PoolSystem::PoolManager::Find(*levelUpTextPrefab)) {
        ShowTakeItemText(text);
        return;
    }
    engine::GameObject* copy = SystemModule::PoolSystem::PoolManager::Release(*levelUpTextPrefab, Owner().Position(), 0);
    if (auto* effect = copy->GetComponent<Effect::LvUpEffect>()) effect->Begin(text);
}

void PlayerObj::BuffStart() {
    // A second buff that starts while the aura is showing leaves it running.
    if (buffAuraEffect && !buffAuraEffect->ActiveSelf()) buffAuraEffect->SetActive(true);
}

void PlayerObj::BuffEnd() {
    // The aura goes off with the last buff. The ended buff must therefore be out of BuffDict
    // before OnBuffEnd is sent, or the aura stays on.
    if (buffAuraEffect && GameData::Player().BuffDict.empty()) buffAuraEffect->SetActive(false);
}

void PlayerObj::ShowRecoverEnergyEffect() {
    // Reached through OnEnergyRecover, which PlayerManager::RecoverIncrease sends only when it
    // ignores the limit.
    if (recoverEnergyEffect) recoverEnergyEffect->SetActive(true);
}

// Like the other Take handlers, only shows the gain and credits nothing. The number in the sprite
// tag selects the icon drawn behind the amount and differs for each kind of pickup.
void PlayerObj::TakeCoin(BFN money) {
    ShowTakeItemText("+" + money.ToString() + "<sprite=0>");
}

void PlayerObj::TakeSoul(BFN soul) {
    ShowTakeItemText("+" + soul.ToString() + "<sprite=3>");
}

void PlayerObj::TakeDiamond(int diamond) {
    // A pickup of 20 shows as +20 followed by the icon.
    ShowTakeItemText("+" + std::to_string(diamond) + "<sprite=5>");
}

void PlayerObj::TakeRuneFragments(int count) {
    ShowTakeItemText("+" + std::to_string(count) + "<sprite=6>");
}

void PlayerObj::TakeOriginalRunes(int count) {
    ShowTakeItemText("+" + std::to_string(count) + "<sprite=7>");
}

}  // namespace Player
