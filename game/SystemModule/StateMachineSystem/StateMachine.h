#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "SystemModule/StateMachineSystem/IState.h"
#include "engine/scene/Component.h"

namespace SystemModule::StateMachineSystem {

// Drives its current state: LogicUpdate each frame, PhysicUpdate each physics step. The subclass fills
// stateTable (state type -> state) and starts with SwitchOn.
class StateMachine : public engine::Component {
protected:
    // Makes the state current and enters it; the previous state gets no Exit (for the first state).
    // An unregistered type throws std::out_of_range and leaves the current state as it was.
    void SwitchOn(std::type_index stateType);
    template <class S>
    void SwitchOn() {
        SwitchOn(std::type_index(typeid(S)));
    }
    // Exit of the current state, then Enter of the new one.
    void SwitchState(IState* state);
    void SwitchState(std::type_index stateType);
    template <class S>
    void SwitchState() {
        SwitchState(std::type_index(typeid(S)));
    }
    // Without a condition: switches at once, then calls callback. With one: tests it now and then once a
    // frame, and switches (then calls callback) when it holds. Waiting switches end with the component.
    void SwitchState(IState* state, std::function<bool()> conditionAction, std::function<void()> callback);
    void SwitchState(std::type_index stateType, std::function<bool()> conditionAction,
                     std::function<void()> callback);

    IState* State(std::type_index stateType) const;

    void OnUpdate() override;
    void OnFixedUpdate() override;

    IState* currentState = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<IState>> stateTable;

private:
    engine::Routine SwitchWhen(IState* state, std::function<bool()> condition,
                               std::function<void()> callback);
};

}  // namespace SystemModule::StateMachineSystem
