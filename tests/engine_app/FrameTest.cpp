/*
 * Pins the order in which one frame runs its hooks and component callbacks, and what happens when
 * a hook edits the hook list while it runs. Hooks and a Recorder component write to one shared
 * log, so the order of its entries is the order of execution. Registration order differs from the
 * expected order, so only phase and order number can produce the result.
 */
#include <gtest/gtest.h>

#include "engine_scene/SceneTestSupport.h"

using engine::Frame;
using engine::FrameHooks;
using engine::FramePhase;
using Log = std::vector<std::string>;

class FrameOrder : public SceneTest {};

TEST_F(FrameOrder, HooksRunByPhaseAndOrderAroundComponents) {
    engine::Time::SetFixedDeltaTime(1.f / 60);
    auto note = [this](std::string what) { return [this, what] { log.push_back(what); }; };
    FrameHooks::Add(FramePhase::EndOfFrame, 0, "end", note("end"));
    FrameHooks::Add(FramePhase::Render, 5, "ui", note("render ui"));
    FrameHooks::Add(FramePhase::Render, 0, "world", note("render world"));
    FrameHooks::Add(FramePhase::Update, 0, "anim", note("animation"));
    FrameHooks::Add(FramePhase::Update, -1, "input", note("input"));
    FrameHooks::Add(FramePhase::FixedUpdate, 0, "physics", note("physics"));
    FrameHooks::Add(FramePhase::LateUpdate, 0, "camera", note("camera"));
    engine::GameObject::Create()->AddComponent<Recorder>(log, "c");
    // Drops whatever creating the component logged, leaving only the entries of the step.
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"c:start", "c:fixed", "physics", "input", "c:update", "animation", "c:late", "camera",
                        "render world", "render ui", "end"}));
}

TEST_F(FrameOrder, HookRemovingItselfAndAddingAnotherMidFrame) {
    // Captured by reference because the id exists only once Add has returned, while the hook needs
    // it later to remove itself.
    FrameHooks::HookId self = 0;
    int later = 0, once = 0;
    self = FrameHooks::Add(FramePhase::Update, 0, "once", [&] {
        ++once;
        FrameHooks::Remove(self);
        FrameHooks::Add(FramePhase::Update, 0, "later", [&] { ++later; });
    });
    Step(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 2) << "a hook added during a frame runs from the next frame on";
}
