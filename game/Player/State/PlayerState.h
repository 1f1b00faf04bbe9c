#pragma once

#include <string>

#include "SystemModule/StateMachineSystem/IState.h"

namespace engine {
class Animator;
}

namespace Player {

class PlayerStateMachine;

// One of the hero's six states: it plays its clip and reacts when that clip has played to its end.
class PlayerState : public SystemModule::StateMachineSystem::IState {
public:
    PlayerState(engine::Animator* animator, PlayerStateMachine* stateMachine)
        : animator(animator), stateMachine(stateMachine) {}

    void Enter() override;
    void LogicUpdate() override;
    void PhysicUpdate() override {}
    void Exit() override {}
    virtual void AnimationOver() {}

    // The clip this state played last has reached its end. A clip asked for but not yet started
    // (the animator applies it at its next advance) has not: the old clip's time would read as its end.
    bool IsAnimationFinished() const;

protected:
    void Play(const std::string& clip);
    void PlayOn(const std::string& clip);

    engine::Animator* animator;
    PlayerStateMachine* stateMachine;
};

}  // namespace Player
