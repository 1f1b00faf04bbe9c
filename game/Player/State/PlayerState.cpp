/*
 * Gives the hero's states their shared clip handling: a normal speed on entry and a call to
 * AnimationOver on updates that find the clip finished.
 */
#include "Player/State/PlayerState.h"

#include "engine/render/Animator.h"

namespace Player {

void PlayerState::Enter() {
    // Undoes the attack speed a swing may have left.
    if (animator) animator->speed = 1;
}

void PlayerState::LogicUpdate() {
    if (IsAnimationFinished()) AnimationOver();
}

bool PlayerState::IsAnimationFinished() const {
    return animator && !animator->HasPendingPlay() && animator->NormalizedTime() >= 1;
}

void PlayerState::Play(const std::string& clip) {
    if (animator) animator->Play(clip, 0);
}

void PlayerState::PlayOn(const std::string& clip) {
    if (animator) animator->PlayOn(clip);
}

}  // namespace Player
