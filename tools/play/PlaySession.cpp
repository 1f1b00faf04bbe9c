#include "PlaySession.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "Core/EventSystem/Events.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "SystemModule/BattleWorld.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdSdk.h"
#include "engine/tween/Tweens.h"

namespace Tools {

using Core::EventSystem::Callback;
using Core::EventSystem::Events;
using Data::GameData;

namespace {

std::mt19937& Generator() {
    static std::mt19937 g;
    return g;
}

// A point on the battle field, clear of the enemy panel.
constexpr engine::Vec2 kTapPoint{540, 1150};

}  // namespace

PlaySession::PlaySession(PlayOptions options) : options_(std::move(options)) {
    GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
    Generator().seed(options_.seed);
    GameFormula::Random().Set([] { return std::uniform_real_distribution<float>(0, 1)(Generator()); });
    // An environment change loads the battle again on the same record, as the scene loader does.
    SystemModule::MoveManager::loadMainScene = [this](std::string_view text) {
        Note("environment: " + std::string(text));
        engine::SceneManager::LoadAsync("PlayBattle")->OnCompleted([this] { StartBattle(); });
    };
    Events::OnMoneyIncrease.Add(Callback<BFN>([this](BFN m) { moneyTaken_ += m; }));
    Events::OnTakeMoney.Add(Callback<BFN>([this](BFN m) { moneyPicked_ += m; }));
    Events::OnKillEnemy.Add(Callback<>([this] { ++kills_; }));
    Events::OnChangeArea.Add(Callback<>([this] {
        ++areaChanges_;
        Note("area " + std::to_string(GameData::Area().Number));
    }));
    Events::OnKillElite.Add(Callback<>([this] {
        if (firstElite_ < 0) {
            firstElite_ = seconds_;
            Note("first elite beaten");
        }
    }));
    Events::OnKillBoss.Add(Callback<>([this] {
        if (firstBoss_ < 0) {
            firstBoss_ = seconds_;
            Note("first boss beaten");
        }
    }));
    if (!engine::SceneManager::IsRegistered("PlayBattle"))
        engine::SceneManager::Register("PlayBattle", [](engine::Scene&) { SystemModule::BattleWorld::Build(); });
    engine::SceneManager::LoadAsync("PlayBattle")->OnCompleted([this] { StartBattle(); });
    Frame();
}

PlaySession::~PlaySession() {
    engine::SceneManager::Reset();
    engine::Routines::Reset();
    engine::Tweens::Reset();
    engine::FrameHooks::Reset();
    engine::Time::Reset();
    engine::PhysicsWorld::Reset();
    engine::Canvas::Reset();
    engine::SetAdSdk(nullptr);
    Events::Reset();
    GameData::Reset();
    GameFormula::Random().Set(nullptr);
    SystemModule::MoveManager::loadMainScene = nullptr;
}

void PlaySession::StartBattle() {
    if (options_.beforeStart) options_.beforeStart();
    SystemModule::BattleWorld::Start();
}

void PlaySession::Note(std::string what) {
    timeline_.push_back({seconds_, std::move(what)});
}

void PlaySession::Frame() {
    if (runner_)
        runner_(options_.step);
    else
        engine::Frame::Step(options_.step);
    seconds_ += options_.step;
}

void PlaySession::Tap() {
    ++taps_;
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vec3 w = camera->ScreenToWorldPoint(kTapPoint);
        engine::PhysicsWorld::PointerDown({w.x, w.y});
        engine::PhysicsWorld::PointerUp({w.x, w.y});
    }
    engine::Canvas::PointerDown(kTapPoint);
    engine::Canvas::PointerUp(kTapPoint);
}

void PlaySession::Run(double seconds) {
    const double end = seconds_ + seconds;
    while (seconds_ + options_.step * 0.5 < end) {
        tapDebt_ += options_.tapsPerSecond * options_.step;
        while (tapDebt_ >= 1) {
            tapDebt_ -= 1;
            Tap();
        }
        Frame();
        if (seconds_ >= nextSecond_) {
            nextSecond_ += 1;
            if (options_.everySecond) options_.everySecond(seconds_);
        }
    }
}

int PlaySession::LargestPool() const {
    int largest = 0;
    engine::GameObject* managers = engine::SceneManager::ActiveScene().FindRoot("BattleManagers");
    if (!managers) return 0;
    // The pool holders are the manager's children: their child counts are the copies made.
    for (int i = 0; i < managers->ChildCount(); ++i) largest = std::max(largest, managers->Child(i)->ChildCount());
    return largest;
}

std::string PlaySession::Report() const {
    std::string out;
    char line[256];
    for (const PlayEvent& e : timeline_) {
        std::snprintf(line, sizeof line, "%8.2f min  %s\n", e.seconds / 60, e.what.c_str());
        out += line;
    }
    const Data::PlayerData& p = GameData::Player();
    std::snprintf(line, sizeof line,
                  "after %.1f game minutes: area %d (enemy %d/%d), money %s (taken %s), kills %lld, level %d, "
                  "energy %d/%d, taps %lld, first elite %.2f min, first boss %.2f min\n",
                  seconds_ / 60, p.Area.Number, p.Area.Count, p.Area.MaxCount, p.Money.ToString().c_str(),
                  moneyTaken_.ToString().c_str(), static_cast<long long>(kills_), p.Level, p.CurrentEnergy,
                  p.MaxEnergy, static_cast<long long>(taps_), firstElite_ / 60, firstBoss_ / 60);
    out += line;
    return out;
}

}  // namespace Tools
