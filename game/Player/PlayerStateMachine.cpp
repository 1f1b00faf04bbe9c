/*
 * Fills a table with one object per hero state, then lets game events choose among them. StartMove
 * is the one handler that may be delayed: it parks the request in pendingTarget and
 * pendingCallbacks while an attack clip plays, and SwitchWhenFinished carries it out. The other
 * handlers switch directly. Once the reincarnation state is entered, every event handler returns
 * early, so none of them leads out of it.
 */
#include "Player/PlayerStateMachine.h"

#include <utility>

#include "Core/EventSystem/Events.h"
#include "Player/State/PlayerState_Attack.h"
#include "Player/State/PlayerState_Dash.h"
#include "Player/State/PlayerState_Idle.h"
#include "Player/State/PlayerState_Reincarnation.h"
#include "Player/State/PlayerState_Run.h"
#include "Player/State/PlayerState_SPAttack.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"

namespace Player {

using Core::EventSystem::Events;

void PlayerStateMachine::OnCreate() {
    animator = Owner().GetComponent<engine::Animator>();
    // Keys each state by its concrete type, the same key that InState and GetState look up.
    auto add = [this]<class S>(std::unique_ptr<S> state) {
        stateTable[std::type_index(typeid(S))] = std::move(state);
    };
    add(std::make_unique<PlayerState_Idle>(animator, this));
    add(std::make_unique<PlayerState_Run>(animator, this));
    // The segment count is read once here, so changing attackSegment later does not alter the
    // swings; 3 gives Attack1 to Attack3.
    add(std::make_unique<PlayerState_Attack>(animator, this, attackSegment));
    add(std::make_unique<PlayerState_Dash>(animator, this, shadowColor, dashShadowCount, dashSprite, dashEffect));
    add(std::make_unique<PlayerState_Reincarnation>(animator, this));
    add(std::make_unique<PlayerState_SPAttack>(animator, this));
}

void PlayerStateMachine::OnEnable() {
    Events::OnMoveStart.Add(this, &PlayerStateMachine::StartMove);
    Events::OnMoveStop.Add(this, &PlayerStateMachine::StartAttack);
    Events::OnReincarnationStart.Add(this, &PlayerStateMachine::Reincarnation);
    Events::OnWaitSwitchEnvironment.Add(this, &PlayerStateMachine::Idle);
    Events::OnSPAttack.Add(this, &PlayerStateMachine::StartSPAttack);
}

// Mirrors OnEnable: a handler added there needs its removal here, or it would still be called
// while disabled.
void PlayerStateMachine::OnDisable() {
    Events::OnMoveStart.Remove(this, &PlayerStateMachine::StartMove);
    Events::OnMoveStop.Remove(this, &PlayerStateMachine::StartAttack);
    Events::OnReincarnationStart.Remove(this, &PlayerStateMachine::Reincarnation);
    Events::OnWaitSwitchEnvironment.Remove(this, &PlayerStateMachine::Idle);
    Events::OnSPAttack.Remove(this, &PlayerStateMachine::StartSPAttack);
}

// Idle is only the default; a state already chosen by an event is kept.
void PlayerStateMachine::OnStart() {
    if (!currentState) SwitchOn<PlayerState_Idle>();
}

bool PlayerStateMachine::IsAttack() const {
    return currentState && InState<PlayerState_Attack>();
}

bool PlayerStateMachine::IsReincarnation() const {
    return currentState && InState<PlayerState_Reincarnation>();
}

bool PlayerStateMachine::IsCurrent(const PlayerState* state) const {
    return currentState == state;
}

void PlayerStateMachine::StartMove(bool isDash, std::function<void()> callback) {
    // The reset has begun: the hero stays in its clip until the scene reloads.
    if (IsReincarnation()) return;
    IState* target = isDash ? State(std::type_index(typeid(PlayerState_Dash)))
                            : State(std::type_index(typeid(PlayerState_Run)));
    auto* playing = static_cast<PlayerState*>(currentState);
    // The special attack is always played out, a normal swing only when moveAfterAttackOver is
    // set; other states give way at once.
    const bool wait = InState<PlayerState_SPAttack>() || (InState<PlayerState_Attack>() && moveAfterAttackOver);
    if (wait && !playing->IsAnimationFinished()) {
        // A dash tapped while the march waits changes where the wait ends, and keeps the march's
        // callback: without it the hero would never be let move.
        pendingTarget = target;
        if (callback) pendingCallbacks.push_back(std::move(callback));
        // One routine serves all requests made during the wait. A march followed by a dash ends in
        // Dash, and both callbacks run in the order they came.
        if (!moveWaiting) {
            moveWaiting = true;
            StartRoutine(SwitchWhenFinished(playing));
        }
        return;
    }
    // The routine is still pending though the current state no longer holds the move back, so the
    // request joins it instead of switching twice.
    if (moveWaiting) {
        pendingTarget = target;
        if (callback) pendingCallbacks.push_back(std::move(callback));
        return;
    }
    SwitchState(target);
    if (callback) callback();
}

engine::Routine PlayerStateMachine::SwitchWhenFinished(PlayerState* playing) {
    while (!playing->IsAnimationFinished()) co_await engine::NextFrame();
    // The pending fields are emptied before the switch and the callbacks, so a callback that calls
    // StartMove opens a new request and cannot change the list being looped over.
    moveWaiting = false;
    IState* target = std::exchange(pendingTarget, nullptr);
    auto callbacks = std::exchange(pendingCallbacks, {});
    SwitchState(target);
    for (auto& fn : callbacks) fn();
}

void PlayerStateMachine::StartAttack() {
    if (IsReincarnation()) return;
    SwitchState<PlayerState_Attack>();
}

void PlayerStateMachine::Reincarnation() {
    // Entered once: a second start while the clip plays changes nothing.
    if (IsReincarnation()) return;
    // A wait left running would later switch the hero out of this clip. Stopping it also means the
    // pending fields must be reset here, and the waiting callbacks are dropped uncalled.
    StopAllRoutines();
    moveWaiting = false;
    pendingTarget = nullptr;
    pendingCallbacks.clear();
    SwitchState<PlayerState_Reincarnation>();
}

void PlayerStateMachine::Idle() {
    if (IsReincarnation()) return;
    SwitchOn<PlayerState_Idle>();
}

// Unlike StartMove, this cuts into a normal swing without waiting for its end.
void PlayerStateMachine::StartSPAttack() {
    if (IsReincarnation()) return;
    SwitchState<PlayerState_SPAttack>();
}

}  // namespace Player
