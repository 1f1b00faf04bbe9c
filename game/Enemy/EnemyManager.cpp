/*
 * Keeps a row of enemies ahead of the hero. InitEnemies fills it, and a death reported to EnemyDie
 * normally adds one more at the far end, so its length holds. Two area records advance through the
 * same ChangeAreaData: the player's counts kills, while newestEnemyAreaData counts spawns and so
 * runs ahead of it. liveEnemies holds the living in order, front first, and enemies keeps the
 * objects until CleanUnavailableEnemies drops those that are off. The prefabs and moveManager have
 * to be set before InitEnemies.
 */
#include "Enemy/EnemyManager.h"

#include <algorithm>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/Default/GameDefaultData.h"
#include "Data/GameData.h"
#include "Enemy/EnemyObject.h"
#include "Enemy/EnemyView.h"
#include "Player/PlayerManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/MoveManager.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "SystemModule/SaveManager.h"
#include "UI/GlobalUI.h"
#include "engine/scene/GameObject.h"

namespace Enemy {

using Cfg::Players::PlayerAffix;
using Core::EventSystem::Events;
using Data::GameData;
using Enums::AreaType;

void EnemyManager::OnCreate() {
    Singleton<EnemyManager>::OnCreate();
    enemyCountRandomValue = GameFormula::Random().Value();
}

void EnemyManager::InitEnemies() {
    // A copy, so that spawning ahead leaves the player's own area record alone.
    newestEnemyAreaData = GameData::Area().Clone();
    lastCreateEnemyCheckCount = initEnemyCount + 1;
    const engine::Vec3 origin = moveManager ? moveManager->Position() : engine::Vec3{};
    createEnemyPosition = origin + engine::Vec3{createEnemyDistance, 2, 0};
    for (int i = 0; i < initEnemyCount; ++i) {
        // The first enemy stands for the player's current count, so it adds nothing; the others
        // count on from it.
        Data::Model::EnemyData data = CreateEnemy(i > 0);
        if (i == 0)
            if (EnemyView* view = EnemyView::Instance()) view->UpdateView(data);
    }
}

// Returns true when the record moves to a new area. With MaxCount 5, a Count raised to 5 stays in
// the area; the next raise makes it 6, so Number goes up and Count restarts at 1. MaxCount and
// Type derive from the new Number, which therefore has to be raised first.
bool EnemyManager::ChangeAreaData(Data::Model::AreaData& data, bool isAddCount) {
    if (isAddCount) data.Count += 1;
    if (data.Count <= data.MaxCount) return false;
    data.Number += 1;
    data.Count = 1;
    data.MaxCount = Data::Default::GameDefaultData::GetEnemyCount(data.Number, enemyCountRandomValue);
    data.Type = Data::Default::GameDefaultData::GetAreaType(data.Number);
    return true;
}

// The prefab list must not be empty, which CreateEnemy checks. Looks are compared by template
// name, so two templates sharing a name count as one look.
const engine::Template* EnemyManager::PickEnemyPrefab() {
    auto& rnd = GameFormula::Random();
    std::vector<const engine::Template*> fresh;
    for (const engine::Template* t : enemyPrefabs)
        if (std::find(lastCreateEnemyNames.begin(), lastCreateEnemyNames.end(), t->Name()) ==
            lastCreateEnemyNames.end())
            fresh.push_back(t);
    // Too few distinct looks leave no candidate outside the history: any look will do then, rather
    // than drawing forever.
    if (fresh.empty()) return enemyPrefabs[rnd.Index(enemyPrefabs.size())];
    // Drawing again until a look outside the history comes up is a uniform draw among those looks.
    return fresh[rnd.Index(fresh.size())];
}

Data::Model::EnemyData EnemyManager::CreateEnemy(bool isAddCount) {
    ChangeAreaData(newestEnemyAreaData, isAddCount);
    auto& rnd = GameFormula::Random();
    // This draw feeds the size of the next area. It is renewed while the row's end is in the
    // player's own area and held once spawning is ahead, so the player's record gets the same
    // MaxCount when it arrives there.
    if (newestEnemyAreaData.Number == GameData::Area().Number) enemyCountRandomValue = rnd.Value();

    const Data::PlayerData& p = GameData::Player();
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    const float bossHealth = p.GetAffixValue(PlayerAffix::BossHealth);
    const float dropMoney = p.GetAffixValue(PlayerAffix::DropMoneyMultiplier);
    const float tenfold = p.GetAffixValue(PlayerAffix::TenfoldMoneyChance);
    const int area = newestEnemyAreaData.Number;
    const int maxArea = p.Record.MaxAreaNumber;

    Data::Model::EnemyData data;
    data.Name = "第" + std::to_string(area) + "关";
    data.Hp = data.MaxHP = GameFormula::GetEnemyHP(area, BFN(bossHealth));
    data.Money = GameFormula::GetDropMoney(area, BFN(dropMoney), BFN(tenfold));
    data.Exp = GameFormula::GetEnemyExp(area);
    data.AreaType = newestEnemyAreaData.Type;
    data.AreaNumber = area;
    if (data.AreaType == AreaType::General) {
        data.IsChest = rnd.Value() <= p.GetAffixValue(PlayerAffix::ChestChance);
    } else {
        data.TapMoney = GameFormula::GetTapMoney(area, dropMoney);
        data.TapHp = GameFormula::GetTapHP(area, 0);
        if (area >= g.MinDropSoulArea()) data.Soul = GameFormula::GetDropSoul(area, maxArea >= area);
        // The interval is tested before the modulo, which would otherwise divide by zero.
        if (area >= g.MinDropRunesArea() && g.DropRunesIntervalArea() > 0 && area % g.DropRunesIntervalArea() == 0) {
            // MaxAreaNumber is the highest area cleared, so a smaller value means a first clear:
            // that gives an original rune, a repeat gives a fragment.
            if (maxArea < area)
                data.OriginalRunes = 1;
            else
                data.RuneFragments = 1;
        }
        if (data.AreaType == AreaType::Boss && maxArea < area) data.Diamond = g.BossFirstDropDiamond();
    }

    const engine::Template* prefab = nullptr;
    if (data.IsChest) {
        // Both values double, so the chest still starts at full health.
        data.Hp *= BFN(2);
        data.MaxHP *= BFN(2);
        data.Money *= BFN(p.GetAffixValue(PlayerAffix::ChestMoneyMultiplier));
        prefab = chestPrefab;
    } else if (!enemyPrefabs.empty()) {
        prefab = PickEnemyPrefab();
        lastCreateEnemyNames.push_back(prefab->Name());
        if (static_cast<int>(lastCreateEnemyNames.size()) > lastCreateEnemyCheckCount)
            lastCreateEnemyNames.erase(lastCreateEnemyNames.begin());
    }

    if (prefab) {
        engine::GameObject* copy = SystemModule::PoolSystem::PoolManager::Release(*prefab, createEnemyPosition, 0);
        if (auto* enemy = copy->GetComponent<EnemyObject>()) {
            enemy->InitEnemyData(data);
            enemies.push_back(copy);
            liveEnemies.push_back(enemy);
        }
    }
    // The gap after this enemy depends on its kind: with a distance of 6 it is 6 after a general
    // one, 9 after an elite and 12 after a boss. It is added even when nothing was spawned.
    const float step = data.AreaType == AreaType::Elite ? 1.5f : data.AreaType == AreaType::Boss ? 2.0f : 1.0f;
    createEnemyPosition.x += createEnemyDistance * step;
    return data;
}

bool EnemyManager::EnemyDie(const Data::Model::EnemyData& data, EnemyObject* who) {
    const Cfg::TbGlobal& g = Cfg::ConfigTable::Global();
    Data::Model::RecordData& record = GameData::Record();
    int energy = g.GeneralAreaRecoverEnergy();
    // The dying enemy leaves the row; it is the first one unless a summon reached another.
    auto it = std::find(liveEnemies.begin(), liveEnemies.end(), who);
    // Without a match, as when who is left null, the front enemy is taken as the dead one.
    if (it != liveEnemies.end())
        liveEnemies.erase(it);
    else if (!liveEnemies.empty())
        liveEnemies.erase(liveEnemies.begin());

    if (data.IsChest) {
        record.KillChestNumber += BFN(1);
        Events::OnKillChest.Invoke();
    }
    if (data.AreaType == AreaType::Elite) {
        record.KillEliteNumber += BFN(1);
        energy = g.EliteAreaRecoverEnergy();
        Events::OnKillElite.Invoke();
    } else if (data.AreaType == AreaType::Boss) {
        record.KillBossNumber += BFN(1);
        energy = g.BossAreaRecoverEnergy();
        Events::OnKillBoss.Invoke();
    }
    Events::OnKillEnemy.Invoke();
    record.KillEnemyNumber += BFN(1);

    Data::Model::AreaData& area = GameData::Area();
    // Counts the kill on the player's record. The energy and the save below come with a new area,
    // so the amount follows the kind of enemy whose death ended the old one.
    if (ChangeAreaData(area, true)) {
        // Number is already the new area, so the one just cleared is Number - 1; max keeps a
        // replay of a lower area from reducing the record.
        record.MaxAreaNumber = std::max(record.MaxAreaNumber, area.Number - 1);
        if (auto* ledger = Player::PlayerManager::Instance()) ledger->RecoverIncrease(energy, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayRestoreEnergy();
        if (auto* saver = SystemModule::SaveManager::Instance()) saver->Save(false);
        if (auto* tip = GlobalUI::AreaTip()) {
            if (area.Type == AreaType::Boss) tip->Show(*this, "BOSS", 2);
            if (area.Type == AreaType::Elite) tip->Show(*this, "精英", 2);
        }
        Events::OnChangeArea.Invoke();
        // Returning here skips the next enemy's view and the new spawn, and tells EnemyObject::Die
        // not to start the move itself.
        if (auto* move = SystemModule::MoveManager::Instance())
            if (move->SwitchEnvironment()) return true;
    }
    if (EnemyObject* next = GetNowEnemy())
        if (EnemyView* view = EnemyView::Instance()) view->UpdateView(next->EnemyData());
    CreateEnemy(true);
    return false;
}

void EnemyManager::RecoveryEnemyStatus(bool isTimeOut) {
    if (auto* tip = GlobalUI::EnemyTip())
        tip->Show(*this, isTimeOut ? "没在时间内打败敌人，敌人生命值恢复了..." : "重新再战，敌人生命值和计时恢复了...", 3);
    if (EnemyView* view = EnemyView::Instance()) view->SetCountDown();
    if (EnemyObject* enemy = GetNowEnemy()) enemy->RecoveryStatus();
}

void EnemyManager::CleanUnavailableEnemies() {
    // Walks from the back, since erasing shifts later elements down and a forward walk would skip
    // one.
    for (std::size_t i = enemies.size(); i-- > 0;)
        if (!enemies[i] || !enemies[i]->ActiveSelf()) enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace Enemy
