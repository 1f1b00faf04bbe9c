/*
 * Starts the holy-light and special-attack clips and turns their ends into the next game step: the
 * reset through PlayerManager, or a return to attacking.
 */
#include "Core/EventSystem/Events.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerStateMachine.h"
#include "Player/State/PlayerState_Reincarnation.h"
#include "Player/State/PlayerState_SPAttack.h"
#include "SystemModule/Audio/AudioManager.h"
#include "engine/render/Animator.h"

namespace Player {

void PlayerState_Reincarnation::Enter() {
    PlayerState::Enter();
    Play("HolyLight");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayReincarnation();
}

void PlayerState_Reincarnation::AnimationOver() {
    // Only the end of this state's own clip may trigger the reset.
    if (animator && animator->CurrentClipName() == "HolyLight")
        if (PlayerManager* ledger = PlayerManager::Instance()) ledger->Reincarnation();
}

void PlayerState_SPAttack::Enter() {
    PlayerState::Enter();
    Play("SPAttack");
}

void PlayerState_SPAttack::AnimationOver() {
    if (!stateMachine->MoveWaiting()) stateMachine->StartAttack();
}

void PlayerState_SPAttack::Exit() {
    // Sent on each exit, also when the clip was cut short; TapPanel unblocks taps on it.
    Core::EventSystem::Events::OnSPAttackEnd.Invoke();
}

}  // namespace Player
