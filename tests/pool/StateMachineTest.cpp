/*
 * Tests a state machine that keeps its states in a table keyed by type and forwards frame and
 * physics ticks to the current one. The test states append their name and the called method to a
 * shared log, so the order of calls can be compared directly. Switching is checked in its direct
 * form and in the form that waits for a condition and then runs a callback.
 */
#include <gtest/gtest.h>

#include "SystemModule/StateMachineSystem/StateMachine.h"
#include "engine_scene/SceneTestSupport.h"

using engine::GameObject;
using SystemModule::StateMachineSystem::IState;
using SystemModule::StateMachineSystem::StateMachine;
using Log = std::vector<std::string>;

namespace {

struct Named : IState {
    Named(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void Enter() override { log.push_back(name + ".Enter"); }
    void LogicUpdate() override { log.push_back(name + ".Logic"); }
    void PhysicUpdate() override { log.push_back(name + ".Physic"); }
    void Exit() override { log.push_back(name + ".Exit"); }
    // A reference to a log owned elsewhere, so all states write into one sequence and the log must
    // outlive them.
    Log& log;
    std::string name;
};
// The table is keyed by typeid, so each state needs a type of its own even though the behaviour is
// the same.
struct IdleState : Named {
    using Named::Named;
};
struct RunState : Named {
    using Named::Named;
};
// Left out of the table to provoke a failed lookup.
struct Unlisted : Named {
    using Named::Named;
};

struct Machine : StateMachine {
    explicit Machine(Log& log) {
        stateTable[typeid(IdleState)] = std::make_unique<IdleState>(log, "Idle");
        stateTable[typeid(RunState)] = std::make_unique<RunState>(log, "Run");
    }
    using StateMachine::currentState;
    using StateMachine::stateTable;
    using StateMachine::SwitchOn;
    using StateMachine::SwitchState;
};

}  // namespace

class StateMachines : public SceneTest {
protected:
    Machine* m = GameObject::Create("Hero")->AddComponent<Machine>(log);
};

TEST_F(StateMachines, SwitchOnEntersWithoutExitAndSwitchesExitBeforeEnter) {
    m->SwitchOn<IdleState>();
    m->SwitchState<RunState>();
    EXPECT_EQ(log, (Log{"Idle.Enter", "Idle.Exit", "Run.Enter"}));
    // The lookup must fail before the current state is replaced, otherwise the machine would be
    // left without a valid state.
    EXPECT_THROW(m->SwitchState<Unlisted>(), std::out_of_range);
    EXPECT_EQ(m->currentState, m->stateTable.at(typeid(RunState)).get())
        << "a failed lookup leaves the state";
}

TEST_F(StateMachines, TicksTheCurrentStateEachFrameAndPhysicsStep) {
    m->SwitchOn<IdleState>();
    log.clear();
    engine::Time::SetFixedDeltaTime(1.f / 60);
    Step();
    // One Step gives one tick of each kind, physics before logic.
    EXPECT_EQ(log, (Log{"Idle.Physic", "Idle.Logic"}));
}

TEST_F(StateMachines, ConditionalSwitch) {
    m->SwitchOn<IdleState>();
    bool called = false;
    m->SwitchState(
        typeid(RunState), [] { return true; }, [&] { called = true; });
    EXPECT_TRUE(called) << "a condition that holds switches in the same call";
    EXPECT_EQ(m->currentState, m->stateTable.at(typeid(RunState)).get());

    int calls = 0;
    // The condition holds on frame 3 alone, so it has to be tested on every frame. Two steps leave
    // the machine in RunState and the third switches it. The three steps after that show the
    // callback does not run again.
    m->SwitchState(
        typeid(IdleState), [] { return engine::Time::FrameCount() == 3; }, [&] { ++calls; });
    Step(2);
    EXPECT_EQ(m->currentState, m->stateTable.at(typeid(RunState)).get());
    Step();
    EXPECT_EQ(m->currentState, m->stateTable.at(typeid(IdleState)).get());
    Step(3);
    EXPECT_EQ(calls, 1);

    // A waiting switch ends with the component.
    m->SwitchState(
        typeid(RunState), [] { return engine::Time::FrameCount() >= 8; }, nullptr);
    // Six frames have passed. Three more reach frame 9, beyond the 8 the condition waits for, so
    // an active wait would have switched by then.
    m->SetEnabled(false);
    Step(3);
    EXPECT_EQ(m->currentState, m->stateTable.at(typeid(IdleState)).get());
}
