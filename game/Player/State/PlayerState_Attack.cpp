#include "Player/State/PlayerState_Attack.h"

#include <algorithm>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerStateMachine.h"
#include "engine/render/Animator.h"

namespace Player {

using Data::GameData;

PlayerState_Attack::PlayerState_Attack(engine::Animator* animator, PlayerStateMachine* stateMachine,
                                       int attackSegment)
    : PlayerState(animator, stateMachine) {
    for (int i = 1; i <= std::max(attackSegment, 1); ++i) animations.push_back("Attack" + std::to_string(i));
}

void PlayerState_Attack::Enter() {
    PlayerState::Enter();
    animationIndex = 0;
    PlayAttackAnimation();
}

void PlayerState_Attack::PlayAttackAnimation(bool onward) {
    swingOver = false;
    if (animator)
        animator->speed = 1 + GameData::Player().GetAffixValue(Cfg::Players::PlayerAffix::AttackSpeed);
    const std::string& next = animations[static_cast<std::size_t>(animationIndex)];
    if (onward)
        PlayOn(next);
    else
        Play(next);
    animationIndex = (animationIndex + 1) % static_cast<int>(animations.size());
}

void PlayerState_Attack::AnimationOver() {
    // Once per swing: a swing that ended while a march waits is not counted again the next frame.
    if (swingOver) return;
    PlayerManager* ledger = PlayerManager::Instance();
    if (GameData::IsTapping) {
        if (ledger && !GameData::Player().BuffDict.contains(Enums::SkillKey::TapAttackNoEnergy))
            ledger->ReduceEnergy(1);
        GameData::IsTapping = false;
        Core::EventSystem::Events::OnTapAttack.Invoke();
    } else if (ledger) {
        ledger->RecoverIncrease(Cfg::ConfigTable::Global().AutoAttackRecoverEnergy(), false);
    }
    // A waiting march takes over from here; the next swing would hide the end it waits for.
    if (stateMachine->MoveWaiting()) {
        swingOver = true;
        return;
    }
    PlayAttackAnimation(true);
}

}  // namespace Player
