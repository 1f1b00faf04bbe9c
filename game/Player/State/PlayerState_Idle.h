/*
 * Plays the idle clip on entry and holds the animator at normal speed while idle.
 */
#pragma once

#include "Player/State/PlayerState.h"
#include "engine/render/Animator.h"

namespace Player {

class PlayerState_Idle : public PlayerState {
public:
    using PlayerState::PlayerState;
    void Enter() override {
        PlayerState::Enter();
        Play("Idle");
    }
    void LogicUpdate() override {
        PlayerState::LogicUpdate();
        // Checked on each logic update, so a changed speed returns to 1.
        if (animator && animator->speed != 1) animator->speed = 1;
    }
};

}  // namespace Player
