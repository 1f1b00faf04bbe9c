#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Player/EquipmentMethod.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/DataUIController.h"
#include "UI/GlobalUI.h"
#include "UI/MainSceneScreen.h"
#include "UI/RightInfoUIController.h"
#include "UI/TabPanel/LevelUpPanel.h"
#include "engine/app/Frame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/LocalAdSdk.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UISystem.h"
#include "support/QuickAdverts.h"
#include "support/EngineReset.h"
#include "support/HeadlessCanvas.h"

using Cfg::Equips::EquipPart;
using Core::EventSystem::Events;
using Data::GameData;
using UI::TabPanel::LevelUpPanel;

// A new game from the shipped tables with the ledger, the shared popups and the main screen on the
// UI panel, driven on a fixed 1/60 s clock; taps go through the panel like a player's.
class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
        rng.seed(12345);
        GameFormula::Random().Set([this] { return std::uniform_real_distribution<float>(0, 1)(rng); });
        adSdk = InstallQuickAdverts();
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
        // The main scene's manager sums the badges of the tree once a frame.
        engine::FrameHooks::Add(engine::FramePhase::Update, 90, "reddot",
                                [] { Core::RedDot::RedDotSystem::Instance().Update(); });
        engine::ui::UISystem::GetPanel().SetSize(1080, 1920);
        engine::GameObject::Create("Audio")->AddComponent<AudioManager>()->LoadClips();
        ledger = engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
        Service::PurchaseSave::hook = [this] { ++saves; };
        GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
        engine::GameObject::Create("Adverts")->AddComponent<SystemModule::ADManager>();
        PrepareSave();
        subscribersBefore = Subscribers();
        screenObject = engine::GameObject::Create("MainSceneScreen");
        screen = MainSceneScreen::AddTo(*screenObject);
        levelUp = screenObject->GetComponent<LevelUpPanel>();
        Frames(3);
    }
    void TearDown() override {
        ResetEngine();
        engine::SetAdSdk(nullptr);
        GameFormula::Random().Set(nullptr);
        Core::EventSystem::Events::Reset();
        Core::RedDot::RedDotSystem::Reset();
        GameData::Reset();
        Service::PurchaseSave::hook = {};
        Player::EquipmentMethod::canUseMoney = true;
        engine::AudioClip::ClearCache();
        engine::Audio::Close();
    }

    // The loaded save as a test wants it before the screen is built (the screen reads it at its start).
    virtual void PrepareSave() {}
    static std::size_t Subscribers() {
        return Events::OnMoneyChange.Count() + Events::OnLvUpEquipSuccess.Count() +
               Events::OnEnhanceEquipSuccess.Count() + Events::OnPlayerAffixCalc.Count() +
               Events::OnChangeArea.Count() + Events::OnDamageCalc.Count() + Events::OnExpChange.Count() +
               Events::OnEnergyChange.Count() + Events::OnLevelUp.Count() + Events::OnSoulChange.Count() +
               Events::OnDiamondChange.Count() + Events::OnBuyHeroSuccess.Count() +
               Events::OnRuneFragmentsChange.Count() + Events::OnOriginalRunesChange.Count() +
               Events::OnIdentifyRuneSuccess.Count() + Events::OnTransferRuneSuccess.Count();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Frame::Step(kFrame);
    }
    engine::ui::Panel& Panel() { return engine::ui::UISystem::GetPanel(); }
    // A tap in the middle of the element, as a player makes it, then the frames of its transition.
    void Tap(engine::ui::Element& element) {
        Panel().Layout();
        const auto r = element.WorldBound();
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        Panel().PointerDown(at);
        Panel().PointerUp(at);
        Frames(20);
    }
    engine::ui::Button& Tab(int index) { return *screen->tabButtons.at(static_cast<std::size_t>(index)); }
    // Up on the screen: its bottom offset is back at 0 and it reaches above the tab bar.
    bool PanelUp() { return levelUp->Shown() && levelUp->panel->Computed().bottom.value == 0; }
    std::string Toast() { return GlobalUI::MessageTip()->TipLabel().Text(); }
    static std::string Saved() {
        nlohmann::ordered_json j = GameData::Player();
        return j.dump();
    }

    // Watches the advert to its end and closes it, as a player earning the reward does.
    void WatchAdvert() {
        Frames(1);
        ASSERT_TRUE(adSdk->IsShowing()) << "no advert started";
        Frames(static_cast<int>(std::lround(1.2f / kFrame)));
        adSdk->Close();
        Frames(2);
    }
    // The whole screen over a plain field, drawn by the software renderer, saved in the temp folder.
    void Shoot(const char* name) {
        HeadlessCanvas canvas(1080, 1920);
        for (int y = 0; y < 1920; ++y) {
            const bool ground = y > 1100;
            SDL_SetRenderDrawColor(canvas.Sdl(), ground ? 40 : 60, ground ? 52 : 70, ground ? 40 : 110, 255);
            SDL_RenderDrawLine(canvas.Sdl(), 0, y, 1079, y);
        }
        {
            engine::ui::Renderer renderer(canvas.Sdl());
            renderer.Draw(Panel());
        }
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_EQ(IMG_SavePNG(canvas.surface.get(), file.string().c_str()), 0) << IMG_GetError();
        std::printf("screenshot: %s\n", file.string().c_str());
    }

    std::mt19937 rng;
    engine::LocalAdSdk* adSdk = nullptr;
    Player::PlayerManager* ledger = nullptr;
    engine::GameObject* screenObject = nullptr;
    MainSceneScreen* screen = nullptr;
    LevelUpPanel* levelUp = nullptr;
    std::size_t subscribersBefore = 0;
    int saves = 0;
};

