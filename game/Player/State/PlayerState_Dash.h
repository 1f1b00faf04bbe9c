/*
 * Keeps the dash state's row of shadow objects and the look they are built with; the constructor
 * fills the row, the two routines show and hide it.
 */
#pragma once

#include <vector>

#include "Player/State/PlayerState.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace Player {

// The tap dash, with a trail of afterimages behind the hero.
class PlayerState_Dash : public PlayerState {
public:
    PlayerState_Dash(engine::Animator* animator, PlayerStateMachine* stateMachine, engine::Color shadowColor,
                     int shadowCount, engine::Sprite dashSprite, engine::GameObject* dashEffect);

    void Enter() override;
    void Exit() override;

    const std::vector<engine::GameObject*>& DashShadows() const { return dashShadows; }

private:
    engine::Routine ShowDashShadow();
    engine::Routine HideDashShadow();

    // Filled in the constructor, nearest shadow first; the routines index it up to shadowCount, so
    // its size must match.
    std::vector<engine::GameObject*> dashShadows;
    engine::Color shadowColor;
    int shadowCount;
    engine::Sprite dashSprite;
    engine::GameObject* dashEffect;
};

}  // namespace Player
