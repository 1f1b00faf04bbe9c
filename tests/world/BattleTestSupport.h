/*
 * Builds a battle world that a test moves forward frame by frame with repeatable results. SetUp
 * fills the global game data, supplies its own random source, advert SDK and scene loader, builds
 * the world and hooks counters onto saving and onto the money and kill events. A test then calls
 * StartBattle, lets time pass with Step or Advance, and reads the player data, the counters or the
 * active components.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/EventSystem/Events.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "Player/PlayerManager.h"
#include "SystemModule/BattleWorld.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/MoveManager.h"
#include "UI/GlobalUI.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Canvas.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/sdk/LocalAdSdk.h"
#include "support/QuickAdverts.h"
#include "support/EngineReset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

// The battle field of the main scene on a fixed 1/60 s clock, from a new game, with a seeded generator.
class BattleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        auto data = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
        Data::GameData::LoadData = std::move(data);
        rng.seed(12345);
        // The function captures the fixture and draws from its generator, so TearDown has to
        // remove it before the fixture is destroyed.
        GameFormula::Random().Set([this] { return std::uniform_real_distribution<float>(0, 1)(rng); });
        adSdk = InstallQuickAdverts();
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            // Unscaled time keeps the panel moving when the game's time scale changes.
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
        // Requests to load the main scene are only recorded, so the world under test is not
        // replaced.
        SystemModule::MoveManager::loadMainScene = [this](std::string_view text) { loads.emplace_back(text); };
        if (withPopups) GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
        SystemModule::BattleWorld::Build();
        ledger = Player::PlayerManager::Instance();
        ledger->saveWithoutCloud = [this] { ++saves; };
        Core::EventSystem::Events::OnTakeMoney.Add(Core::EventSystem::Callback<BFN>([this](BFN m) { taken += m; }));
        Core::EventSystem::Events::OnKillEnemy.Add(Core::EventSystem::Callback<>([this] { ++kills; }));
    }

    void TearDown() override {
        // The engine goes first, while the events and game data its objects may use still exist.
        ResetEngine();
        engine::Canvas::Reset();
        engine::SetAdSdk(nullptr);
        // The event callbacks above capture the fixture and must not outlive it.
        Core::EventSystem::Events::Reset();
        Data::GameData::Reset();
        GameFormula::Random().Set(nullptr);
        SystemModule::MoveManager::loadMainScene = nullptr;
    }

    // The scene's first frame, then the start of the main-scene clock.
    void StartBattle() {
        Step(1);
        SystemModule::BattleWorld::Start();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Frame::Step(kFrame);
    }
    // Rounds to the nearest frame because the float quotient can fall just below a whole number
    // and lose one; 0.4 seconds is 24 frames.
    void Advance(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    Data::PlayerData& P() { return Data::GameData::Player(); }

    // Every component of that type on an active object of the scene.
    template <class T>
    std::vector<T*> Active() {
        std::vector<T*> out;
        for (engine::GameObject* root : engine::SceneManager::ActiveScene().Roots())
            for (T* t : root->GetComponentsInChildren<T>(false)) out.push_back(t);
        return out;
    }

    // Read once in SetUp, so a derived fixture sets it in its constructor.
    bool withPopups = false;
    std::mt19937 rng;
    engine::LocalAdSdk* adSdk = nullptr;
    Player::PlayerManager* ledger = nullptr;
    std::vector<std::string> loads;
    int saves = 0;
    int kills = 0;
    // Summed from the events alone, so it can be compared with the money the player holds.
    BFN taken;
};
