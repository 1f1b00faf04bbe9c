/*
 * Checks the game's static event bus: its event list, payload delivery, Reset, and handlers owned
 * by engine components. Handlers are added either as callbacks or as a component with a method.
 * The bus is shared by all tests, so it is emptied after each one, before the engine is reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/EventSystem/Events.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineReset.h"

using Core::EventSystem::Callback;
using Core::EventSystem::Events;

namespace {

struct Label : engine::Component {
    int redraws = 0;
    void Redraw() { ++redraws; }
};

class EventsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Events::Reset();
        ResetEngine();
    }
};

TEST_F(EventsTest, TheBusHoldsEveryEventOnce) {
    int count = 0;
// The list macro applies this to each event, and the variadic part swallows the payload types,
// leaving a sum of ones. Adding or removing an event means changing the number below.
#define TOLVANE_COUNT_EVENT(name, ...) ++count;
    TOLVANE_EVENTS(TOLVANE_COUNT_EVENT)
#undef TOLVANE_COUNT_EVENT
    EXPECT_EQ(count, 69);
}

TEST_F(EventsTest, PayloadsReachTheHandlers) {
    std::vector<BFN> amounts;
    Events::OnMoneyIncrease.Add(Callback<BFN>([&](BFN a) { amounts.push_back(a); }));
    Events::OnMoneyIncrease.Invoke(BFN(5));
    EXPECT_EQ(amounts, std::vector<BFN>{BFN(5)});

    engine::Vec2 moved;
    Events::OnMoving.Add(Callback<engine::Vec2>([&](engine::Vec2 v) { moved = v; }));
    Events::OnMoving.Invoke({1.5f, 0});
    EXPECT_EQ(moved, (engine::Vec2{1.5f, 0}));
}

TEST_F(EventsTest, ResetDropsEveryHandler) {
    int calls = 0;
    Events::OnSPAttackEnd.Add(Callback<>([&] { ++calls; }));
    // A second event shows that Reset is not limited to one.
    Events::OnCloudSaveSuccess.Add(Callback<>([&] { ++calls; }));
    Events::Reset();
    Events::OnSPAttackEnd.Invoke();
    Events::OnCloudSaveSuccess.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST_F(EventsTest, ADestroyedComponentIsNeverCalled) {
    engine::GameObject* go = engine::GameObject::Create("Labels");
    Label* label = go->AddComponent<Label>();
    Events::OnMoneyChange.Add(label, &Label::Redraw);
    Events::OnMoneyChange.Invoke();
    EXPECT_EQ(label->redraws, 1);

    // The component forgot to unsubscribe; once it is gone the bus must not call into it.
    go->Destroy();
    // The step lets the destruction finish before the event is raised. The label may no longer be
    // read then, so the test has no count to compare and passes by getting through the call.
    engine::Frame::Step(1.f / 60);
    Events::OnMoneyChange.Invoke();
}

}  // namespace
