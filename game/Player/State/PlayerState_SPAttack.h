#pragma once

#include "Player/State/PlayerState.h"

namespace Player {

// The direct-damage skill's special attack; back to swinging when its clip ends.
class PlayerState_SPAttack : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void AnimationOver() override;
    void Exit() override;
};

}  // namespace Player
