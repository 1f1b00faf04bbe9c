/*
 * Plays the run clip on entry and leaves the rest to PlayerState.
 */
#pragma once

#include "Player/State/PlayerState.h"

namespace Player {

class PlayerState_Run : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override {
        PlayerState::Enter();
        Play("Run");
    }
};

}  // namespace Player
