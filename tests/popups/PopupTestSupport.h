#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "SystemModule/Audio/AudioManager.h"
#include "UI/GlobalUI.h"
#include "engine/app/Frame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/localize/Localization.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "support/EngineReset.h"

// The scene component a caller passes to the timed popups.
struct Host : engine::Component {};

// The shared popups on the UI panel, driven frame by frame on a fixed 50 ms clock.
class PopupTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->LoadClips();
        ui = GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
        Advance(kFrame);
        now = 0;
    }
    void TearDown() override {
        ResetEngine();
        engine::AudioClip::ClearCache();
        engine::Audio::Close();
        engine::Localization::Reset();
    }

    // Runs whole frames covering the given seconds.
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
            engine::Frame::Step(kFrame);
            now += kFrame;
        }
    }
    // Runs frames until the clock since set-up reads t.
    void AdvanceTo(float t) { Advance(t - now); }

    engine::ui::Panel& Panel() { return engine::ui::UISystem::GetPanel(); }

    AudioManager* audio = nullptr;
    GlobalUI* ui = nullptr;
    Host* host = nullptr;
    float now = 0;
};
