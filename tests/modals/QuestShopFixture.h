#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "UI/GlobalUI.h"
#include "UI/MainSceneScreen.h"
#include "UI/Modal/QuestModal.h"
#include "UI/Modal/ShopModal.h"
#include "engine/app/Frame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/LocalAdSdk.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "support/QuickAdverts.h"
#include "support/EngineReset.h"
#include "support/PanelShot.h"

// A new game from the shipped tables with the ledger, the shared popups, the main screen and the quest
// and shop modals on their real documents, the advert stand-in and a counted save, driven on a fixed
// 1/60 s clock; taps go through the UI panel like a player's. The red-dot tree is stepped each frame,
// as the main-scene clock does.
class QuestShopTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        if (loadTables) loadTables();
        Data::GameData::LoadData =
            std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
        adSdk = InstallQuickAdverts();
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
            Core::RedDot::RedDotSystem::Instance().Update();
        });
        Panel().SetSize(1080, 1920);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->LoadClips();
        ledger = engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
        engine::GameObject::Create("ADManager")->AddComponent<SystemModule::ADManager>();
        Service::PurchaseSave::hook = [this] { ++saves; };
        GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
        screen = MainSceneScreen::AddTo(*engine::GameObject::Create("MainSceneScreen"));
        quests = QuestModal::AddTo(*engine::GameObject::Create("QuestModal"));
        shop = ShopModal::AddTo(*engine::GameObject::Create("ShopModal"));
        errors = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
        spdlog::default_logger()->sinks().push_back(errors);
        Frames(3);
        Advance(0.2f);  // the first advert has loaded
    }
    void TearDown() override {
        auto& sinks = spdlog::default_logger()->sinks();
        std::erase(sinks, errors);
        ResetEngine();
        engine::SetAdSdk(nullptr);
        Core::EventSystem::Events::Reset();
        Core::RedDot::RedDotSystem::Reset();
        Data::GameData::Reset();
        Service::PurchaseSave::hook = {};
        engine::AudioClip::ClearCache();
        engine::Audio::Close();
        if (loadTables) Cfg::ConfigTable::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Frame::Step(kFrame);
    }
    void Advance(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    static engine::ui::Panel& Panel() { return engine::ui::UISystem::GetPanel(); }
    // A tap in the middle of the element, as a player makes it, then the frames of its transition.
    void Tap(engine::ui::Element& element) {
        Panel().Layout();
        const auto r = element.WorldBound();
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        Panel().PointerDown(at);
        Panel().PointerUp(at);
        Frames(20);
    }
    // Whether a tap in the middle of the element reaches it (nothing covers it, it is on screen).
    bool Reachable(engine::ui::Element& element) {
        Panel().Layout();
        const auto r = element.WorldBound();
        const engine::ui::Element* hit = Panel().Pick({r.x + r.width / 2, r.y + r.height / 2});
        return hit && element.Contains(hit);
    }
    // The whole player save as it would be written.
    static std::string Saved() {
        nlohmann::ordered_json j = Data::GameData::Player();
        return j.dump();
    }
    static Data::PlayerData& P() { return Data::GameData::Player(); }
    std::string LastSound() const { return audio->seSrc.LastPlayedClip(); }
    std::string Toast() { return GlobalUI::MessageTip()->TipLabel().Text(); }
    std::string LastError() const {
        for (const std::string& line : errors->last_formatted(1)) return line;
        return {};
    }

    void Screenshot(const std::string& name) {
        Frames(30);
        SavePanelShot(Panel(), name);
    }

    // Set before SetUp to load other tables than the shipped ones.
    std::function<void()> loadTables;
    engine::LocalAdSdk* adSdk = nullptr;
    AudioManager* audio = nullptr;
    Player::PlayerManager* ledger = nullptr;
    MainSceneScreen* screen = nullptr;
    QuestModal* quests = nullptr;
    ShopModal* shop = nullptr;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> errors;
    int saves = 0;
};
