#pragma once

#include "Player/State/PlayerState.h"

namespace Player {

// The reincarnation clip; its end starts the reset.
class PlayerState_Reincarnation : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override;
    void AnimationOver() override;
};

}  // namespace Player
