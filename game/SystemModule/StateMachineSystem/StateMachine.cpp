/*
 * Looks states up by type and passes the component's updates to the current one. The type
 * overloads resolve to a pointer and end in the plain SwitchState, which pairs Exit with Enter; a
 * conditional switch reaches it through a routine.
 */
#include "SystemModule/StateMachineSystem/StateMachine.h"

#include <stdexcept>
#include <string>

namespace SystemModule::StateMachineSystem {
engine::Routine StateMachine::SwitchWhen(IState* state, std::function<bool()> condition,
                                         std::function<void()> callback) {
    while (!condition())
        co_await engine::NextFrame();
    SwitchState(state);
    if (callback) callback();
}

IState* StateMachine::State(std::type_index stateType) const {
    auto it = stateTable.find(stateType);
    if (it == stateTable.end())
        throw std::out_of_range(std::string("no state registered for ") + stateType.name());
    return it->second.get();
}

void StateMachine::SwitchOn(std::type_index stateType) {
    // The lookup throws before the assignment, so a failed call changes nothing.
    currentState = State(stateType);
    currentState->Enter();
}

void StateMachine::SwitchState(IState* state) {
    // Passing the current state exits and enters it again; passing null leaves the machine idle,
    // since the updates skip a null state.
    if (currentState) currentState->Exit();
    currentState = state;
    if (currentState) currentState->Enter();
}

void StateMachine::SwitchState(std::type_index stateType) {
    SwitchState(State(stateType));
}

void StateMachine::SwitchState(IState* state, std::function<bool()> conditionAction,
                               std::function<void()> callback) {
    if (!conditionAction) {
        SwitchState(state);
        if (callback) callback();
        return;
    }
    StartRoutine(SwitchWhen(state, std::move(conditionAction), std::move(callback)));
}

void StateMachine::SwitchState(std::type_index stateType, std::function<bool()> conditionAction,
                               std::function<void()> callback) {
    // The type is resolved now, so an unregistered one throws at this call and not later when the
    // condition holds.
    SwitchState(State(stateType), std::move(conditionAction), std::move(callback));
}

void StateMachine::OnUpdate() {
    if (currentState) currentState->LogicUpdate();
}

void StateMachine::OnFixedUpdate() {
    if (currentState) currentState->PhysicUpdate();
}

}  // namespace SystemModule::StateMachineSystem
