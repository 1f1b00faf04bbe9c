/*
 * Interface of a state: Enter and Exit bracket the per-frame and physics updates.
 */
#pragma once

namespace SystemModule::StateMachineSystem {

class IState {
public:
    // Virtual because StateMachine's table deletes states through IState pointers.
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void LogicUpdate() = 0;
    virtual void PhysicUpdate() = 0;
    virtual void Exit() = 0;
};

}  // namespace SystemModule::StateMachineSystem
