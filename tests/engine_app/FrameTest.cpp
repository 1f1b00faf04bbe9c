#include <gtest/gtest.h>

#include "engine_scene/SceneTestSupport.h"

using engine::Frame;
using engine::FramePhase;
using Log = std::vector<std::string>;

class FrameOrder : public SceneTest {};

TEST_F(FrameOrder, HooksRunByPhaseAndOrderAroundComponents) {
    engine::Time::SetFixedDeltaTime(1.f / 60);
    auto note = [this](std::string what) { return [this, what] { log.push_back(what); }; };
    Frame::AddHook(FramePhase::EndOfFrame, 0, "end", note("end"));
    Frame::AddHook(FramePhase::Render, 5, "ui", note("render ui"));
    Frame::AddHook(FramePhase::Render, 0, "world", note("render world"));
    Frame::AddHook(FramePhase::Update, 0, "anim", note("animation"));
    Frame::AddHook(FramePhase::Update, -1, "input", note("input"));
    Frame::AddHook(FramePhase::FixedUpdate, 0, "physics", note("physics"));
    Frame::AddHook(FramePhase::LateUpdate, 0, "camera", note("camera"));
    engine::GameObject::Create()->AddComponent<Recorder>(log, "c");
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"c:start", "c:fixed", "physics", "input", "c:update", "animation", "c:late", "camera",
                        "render world", "render ui", "end"}));
}

TEST_F(FrameOrder, HookRemovingItselfAndAddingAnotherMidFrame) {
    Frame::HookId self = 0;
    int later = 0, once = 0;
    self = Frame::AddHook(FramePhase::Update, 0, "once", [&] {
        ++once;
        Frame::RemoveHook(self);
        Frame::AddHook(FramePhase::Update, 0, "later", [&] { ++later; });
    });
    Step(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 2) << "a hook added during a frame runs from the next frame on";
}
