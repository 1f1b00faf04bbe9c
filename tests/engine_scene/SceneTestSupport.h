/*
 * Common ground for the scene tests: a component that logs its callbacks, and a fixture that owns
 * the log, advances frames and resets the engine after each test. Recorders share one log, so the
 * order of callbacks across objects can be compared as a single list.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineReset.h"

// Writes "<label>:<callback>" for every callback it gets.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { log_.push_back(label_ + ":" + what); }
    // A reference, so the log must outlive the component.
    std::vector<std::string>& log_;
    std::string label_;
};

class SceneTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so notes written during the reset still
    // have a log.
    void TearDown() override { ResetEngine(); }
    static void Step(int frames = 1, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i)
            engine::Frame::Step(dt);
    }
    std::vector<std::string> log;
};
