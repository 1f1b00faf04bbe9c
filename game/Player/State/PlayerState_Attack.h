#pragma once

#include <string>
#include <vector>

#include "Player/State/PlayerState.h"

namespace Player {

// The swing cycle: Attack1 to AttackN in turn, each swing ending with the energy rule of an automatic
// or a tapped swing.
class PlayerState_Attack : public PlayerState {
public:
    PlayerState_Attack(engine::Animator* animator, PlayerStateMachine* stateMachine, int attackSegment);

    void Enter() override;
    void AnimationOver() override;
    // The next swing of the chain starts where the last one ran past its end (onward), or afresh.
    void PlayAttackAnimation(bool onward = false);

    const std::vector<std::string>& Animations() const { return animations; }

private:
    std::vector<std::string> animations;
    int animationIndex = 0;
    bool swingOver = false;
};

}  // namespace Player
