#pragma once

#include <functional>
#include <vector>

#include "SystemModule/StateMachineSystem/StateMachine.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Player {

class PlayerState;

// The hero's six states, switched on game events: Idle, Run, Dash, the swing cycle, the special attack
// and the reincarnation clip.
class PlayerStateMachine : public SystemModule::StateMachineSystem::StateMachine {
public:
    using IState = SystemModule::StateMachineSystem::IState;

    int attackSegment = 1;
    bool moveAfterAttackOver = true;
    engine::Color shadowColor{0.6f, 0.8f, 1.0f, 0.5f};
    int dashShadowCount = 10;
    engine::Sprite dashSprite;
    engine::GameObject* dashEffect = nullptr;

    bool IsAttack() const;
    bool IsReincarnation() const;
    bool IsCurrent(const PlayerState* state) const;
    template <class S>
    bool InState() const {
        return currentState == State(std::type_index(typeid(S)));
    }
    template <class S>
    S* GetState() const {
        return static_cast<S*>(State(std::type_index(typeid(S))));
    }

    // A march waits for the swing in progress to end: that swing's end must not start another one.
    bool MoveWaiting() const { return moveWaiting; }

    void StartMove(bool isDash, std::function<void()> callback);
    void StartAttack();
    void Reincarnation();
    void Idle();
    void StartSPAttack();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine SwitchWhenFinished(PlayerState* playing);

    engine::Animator* animator = nullptr;
    bool moveWaiting = false;
    IState* pendingTarget = nullptr;
    std::vector<std::function<void()>> pendingCallbacks;
};

}  // namespace Player
