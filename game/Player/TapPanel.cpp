/*
 * Turns a pointer release into an attack, a dash and some visual feedback. OnPointerUp converts
 * the canvas point to screen space and hands it to Tap, which splits on CurrentEnergy: above zero
 * it attacks, otherwise it plays the failure sound, and both ways may end in a floating text.
 * Events received while the component is enabled set and clear blockClick, which Tap checks first.
 */
#include "Player/TapPanel.h"

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Effect/TextEffects.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerStateMachine.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Player {

using Core::EventSystem::Events;
using Data::GameData;
using SystemModule::PoolSystem::PoolManager;

void TapPanel::OnCreate() {
    mainCamera = engine::Camera::Main();
}

void TapPanel::OnPointerUp(engine::Vec2 canvasPoint) {
    const auto* canvas = Owner().GetComponentInParent<engine::Canvas>();
    Tap(canvas ? canvas->CanvasToScreen(canvasPoint) : canvasPoint);
}

void TapPanel::OnEnable() {
    Events::OnBubbleTap.Add(this, &TapPanel::BlockClick);
    Events::OnSPAttack.Add(this, &TapPanel::BlockClick);
    Events::OnBubbleBroken.Add(this, &TapPanel::RestoreClick);
    Events::OnSPAttackEnd.Add(this, &TapPanel::RestoreClick);
}

void TapPanel::OnDisable() {
    // Mirrors OnEnable pair by pair; a subscription left behind would still call into this panel
    // after it is disabled.
    Events::OnBubbleTap.Remove(this, &TapPanel::BlockClick);
    Events::OnSPAttack.Remove(this, &TapPanel::BlockClick);
    Events::OnBubbleBroken.Remove(this, &TapPanel::RestoreClick);
    Events::OnSPAttackEnd.Remove(this, &TapPanel::RestoreClick);
}

void TapPanel::Tap(engine::Vec2 screenPoint) {
    if (blockClick) return;
    PlayerManager* ledger = PlayerManager::Instance();
    // During the reincarnation nothing a tap does would count: the record is about to be rebuilt.
    if (GameData::IsReincarnation || (ledger && ledger->playerStateMachine && ledger->playerStateMachine->IsReincarnation()))
        return;
    // Retried here in case no main camera existed in OnCreate; without one the effects appear at
    // the origin.
    if (!mainCamera) mainCamera = engine::Camera::Main();
    const engine::Vec3 p = mainCamera ? mainCamera->ScreenToWorldPoint(screenPoint) : engine::Vec3{};
    auto& rnd = GameFormula::Random();
    tapEffectEuler.z = rnd.Range(tapEffectMinRotate, tapEffectMaxRotate);
    // Width and height are drawn separately, so a splash may come out 0.7 wide and 1.2 high.
    tapEffectScale = {rnd.Range(tapEffectMinScale, tapEffectMaxScale), rnd.Range(tapEffectMinScale, tapEffectMaxScale), 1};

    std::string text;
    float endSize = 1;
    if (GameData::Player().CurrentEnergy > 0) {
        if (tapEffect && PoolManager::Find(*tapEffect))
            PoolManager::Release(*tapEffect, {p.x, p.y, 0}, tapEffectEuler.z, tapEffectScale);
        if (ledger) ledger->TapAttack();
        if (auto* move = SystemModule::MoveManager::Instance()) move->Dash();
        // With this buff the attack and dash above still happen, but the energy text is skipped.
        if (GameData::Player().BuffDict.contains(Enums::SkillKey::TapAttackNoEnergy)) return;
        text = "能量-1";
    } else {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayPayFail();
        text = "能量不足";
        endSize = 2;
    }
    if (floatText && PoolManager::Find(*floatText)) {
        engine::GameObject* copy = PoolManager::Release(*floatText, {p.x, p.y, 0}, 0);
        if (auto* effect = copy->GetComponent<Effect::FloatText>()) effect->Init(text, 1, endSize);
    }
}

}  // namespace Player
