/*
 * Drives the enemy panel: the title, the hit point bar and text, and the elite and boss countdown.
 * UpdateView starts a new enemy at full hit points, and SetCurrentHP turns later changes into a
 * fraction for HPChange, which drops the bar at once or lets the Refill routine raise it over
 * several frames. Countdown and button depend on the area in GameData, so that must be current
 * before UpdateView runs.
 */
#include "Enemy/EnemyView.h"

#include <algorithm>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Effect/ClipEffects.h"
#include "Enemy/EnemyManager.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/scene/GameObject.h"

namespace Enemy {

using Core::EventSystem::Events;
using Data::GameData;
using Enums::AreaType;

void EnemyView::OnEnable() {
    // Added on each enable and cleared in OnDisable; without that, a re-enabled panel would call
    // the manager several times per click. The button passes false, a run-out countdown true.
    if (reBattleBtn)
        reBattleBtn->onClick.AddListener([] {
            if (EnemyManager* m = EnemyManager::Instance()) m->RecoveryEnemyStatus(false);
        });
    Events::OnWaitSwitchEnvironment.Add(this, &EnemyView::WaitSwitchEnvironment);
}

void EnemyView::OnDisable() {
    if (reBattleBtn) reBattleBtn->onClick.RemoveAllListeners();
    Events::OnWaitSwitchEnvironment.Remove(this, &EnemyView::WaitSwitchEnvironment);
}

void EnemyView::UpdateView(const Data::Model::EnemyData& enemyData) {
    std::string title;
    if (auto* move = SystemModule::MoveManager::Instance()) title = move->currentEnvironmentName();
    title += " - " + enemyData.Name;
    switch (enemyData.AreaType) {
        case AreaType::General:
            // With Count 3 and MaxCount 10 the title ends in "(3/10)".
            title += "(" + std::to_string(GameData::Area().Count) + "/" + std::to_string(GameData::Area().MaxCount) + ")";
            break;
        case AreaType::Elite:
            title += "(精英)";
            break;
        case AreaType::Boss:
            title += "(BOSS)";
            break;
    }
    // Set before HPChange, which prints hpValue rather than its argument.
    hpValue = hpMaxValue = enemyData.MaxHP;
    HPChange(1);
    SetNameText(title);
    SetCountDown();
    SetShowReBattle();
}

void EnemyView::SetCurrentHP(BFN hp) {
    hpValue = BFN::Max(hp, BFN(0));
    // 30 of 120 hit points give 0.25; a maximum of zero gives an empty bar instead of a division
    // by zero.
    float fraction = hpMaxValue > BFN(0) ? static_cast<float>(hpValue / hpMaxValue) : 0.0f;
    HPChange(std::max(fraction, 0.0f));
}

void EnemyView::HPChange(float value) {
    if (hpText) hpText->SetText(hpValue.ToString());
    if (!hpImg) return;
    const float pre = hpImg->fillAmount;
    // Stored before the branches because a running Refill reads it each frame.
    targetFill = value;
    if (value < pre) {
        // A hit during a refill: the bar shows the hit, and the refill stops rather than painting over it.
        StopRoutine(refill);
        refill = {};
        hpImg->fillAmount = value;
        if (bloodStripEffectPrefab && SystemModule::PoolSystem::PoolManager::Find(*bloodStripEffectPrefab)) {
            engine::GameObject* strip =
                SystemModule::PoolSystem::PoolManager::Release(*bloodStripEffectPrefab, hpImg->Owner().Parent());
            // The strip covers the bar's own box, so its fills line up with the bar's.
            auto* box = strip->GetComponent<engine::RectTransform>();
            const auto* bar = hpImg->Owner().GetComponent<engine::RectTransform>();
            if (box && bar) {
                box->anchorMin = bar->anchorMin;
                box->anchorMax = bar->anchorMax;
                box->pivot = bar->pivot;
                box->anchoredPosition = bar->anchoredPosition;
                box->sizeDelta = bar->sizeDelta;
            }
            // The strip gets the new and the old fraction, for example 0.6 and 0.9 for a hit that
            // took 30 percent.
            if (auto* effect = strip->GetComponent<Effect::HealthStripEffect>()) effect->Init(value, pre);
        }
        return;
    }
    // A running refill picks up the new target by itself; a second one would double the speed.
    if (!engine::Routines::IsRunning(refill)) refill = StartRoutine(Refill());
}

engine::Routine EnemyView::Refill() {
    // The target is read each frame, so the refill never runs past what the bar should show now.
    while (hpImg && hpImg->fillAmount < targetFill) {
        // The step is per frame, not per second: an empty bar fills in about ten frames, and 0.95
        // goes to 1, not 1.05.
        hpImg->fillAmount = std::min(hpImg->fillAmount + 0.1f, targetFill);
        co_await engine::NextFrame();
    }
}

void EnemyView::SetCountDown() {
    const AreaType type = GameData::Area().Type;
    isCountDown = type == AreaType::Elite || type == AreaType::Boss;
    if (timeSlider) timeSlider->Owner().SetActive(isCountDown);
    if (!isCountDown || !timeSlider) return;
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    // The player's BossTime affix lengthens elite countdowns too: a base of 30 with an affix of 5
    // gives 35.
    const float time = (type == AreaType::Boss ? g.BossTime() : g.EliteTime()) +
                       GameData::Player().GetAffixValue(Cfg::Players::PlayerAffix::BossTime);
    timeSlider->maxValue = time;
    timeSlider->SetValue(time);
}

void EnemyView::OnFixedUpdate() {
    // While the scene waits to switch environment the fight is over: nothing is healed any more.
    if (!isCountDown || !timeSlider || switchingEnvironment) return;
    // The slider's value is itself the remaining time; no other timer is kept.
    timeSlider->SetValue(timeSlider->Value() - engine::Time::DeltaTime());
    if (timeSlider->Value() <= 0)
        if (EnemyManager* m = EnemyManager::Instance()) m->RecoveryEnemyStatus(true);
}

void EnemyView::SetShowReBattle() {
    const AreaType type = GameData::Area().Type;
    if (reBattleBtn) reBattleBtn->Owner().SetActive(type == AreaType::Elite || type == AreaType::Boss);
}

void EnemyView::SetMaxHP(BFN maxHp) {
    hpValue = hpMaxValue = maxHp;
    // Filled directly, without the gradual rise; a Refill still running then finds its target
    // reached and ends.
    if (hpImg) hpImg->fillAmount = 1;
    targetFill = 1;
}

void EnemyView::SetNameText(std::string_view name) {
    if (nameText) nameText->SetText(name);
}

}  // namespace Enemy
