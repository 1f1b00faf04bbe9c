#pragma once

// The main screen as a fight shows it, for the benchmarks: a new game at level 30 with the ledger, the
// skill manager, the shared popups and the main screen; the level-up panel open, two buff skills cast
// (two cooldowns, two buffs counting). Builds on whatever world is already in the scene.

#include <memory>

#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Player/PlayerManager.h"
#include "SystemModule/SkillManager.h"
#include "UI/GlobalUI.h"
#include "UI/MainSceneScreen.h"
#include "UI/SkillUIController.h"
#include "engine/app/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace testsupport {

struct MainScreen {
    Player::PlayerManager* ledger = nullptr;
    MainSceneScreen* screen = nullptr;
    SkillUIController* bar = nullptr;

    // One frame of play for the HUD: money and experience change, as every kill makes them.
    void Earn() const {
        ledger->IncreaseMoney(BFN(1234.5));
        ledger->ChangeExp(BFN(3));
    }
};

inline MainScreen BuildMainScreen() {
    Data::GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
    Data::GameData::Player().Level = 30;
    engine::ui::UISystem::GetPanel().SetSize(1080, 1920);
    MainScreen m;
    m.ledger = engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
    engine::GameObject::Create("Managers")->AddComponent<SystemModule::SkillManager>();
    GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
    engine::GameObject* owner = engine::GameObject::Create("MainSceneScreen");
    m.screen = MainSceneScreen::AddTo(*owner);
    m.bar = owner->GetComponent<SkillUIController>();
    for (int i = 0; i < 30; ++i)
        engine::Frame::Step(1.0f / 60);
    m.screen->TabBtnClick(0);
    Data::GameData::Player().CurrentEnergy = 1000;
    m.bar->ClickSkill(1, *m.bar->skillBoxList.at(1));
    m.bar->ClickSkill(2, *m.bar->skillBoxList.at(2));
    return m;
}

}  // namespace testsupport
