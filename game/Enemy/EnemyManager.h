#pragma once

#include <string>
#include <vector>

#include "Core/Base/Singleton.h"
#include "Data/Model/AreaData.h"
#include "Data/Model/EnemyData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Enemy {

class EnemyObject;

// The row of enemies ahead of the hero: spawns them with their stats, moves the player through the areas
// as they die, and heals an elite or boss when its countdown runs out.
class EnemyManager : public Core::Base::Singleton<EnemyManager> {
public:
    std::vector<const engine::Template*> enemyPrefabs;
    std::vector<const engine::Template*> bossPrefabs;
    const engine::Template* chestPrefab = nullptr;
    engine::GameObject* moveManager = nullptr;
    float createEnemyDistance = 6;
    int initEnemyCount = 3;

    const std::vector<engine::Ref<engine::GameObject>>& Enemies() const { return enemies; }
    const std::vector<EnemyObject*>& LiveEnemies() const { return liveEnemies; }
    const Data::Model::AreaData& NewestEnemyAreaData() const { return newestEnemyAreaData; }
    const std::vector<std::string>& LastCreateEnemyNames() const { return lastCreateEnemyNames; }
    engine::Vec3 CreateEnemyPosition() const { return createEnemyPosition; }

    void InitEnemies();
    Data::Model::EnemyData CreateEnemy(bool isAddCount);
    bool ChangeAreaData(Data::Model::AreaData& data, bool isAddCount);
    // True when the environment is about to change. who is the enemy that died (the first living one).
    bool EnemyDie(const Data::Model::EnemyData& data, EnemyObject* who = nullptr);
    void RecoveryEnemyStatus(bool isTimeOut);
    void CleanUnavailableEnemies();
    EnemyObject* GetNowEnemy() const { return liveEnemies.empty() ? nullptr : liveEnemies.front(); }

protected:
    void OnCreate() override;

private:
    const engine::Template* PickEnemyPrefab();

    std::vector<engine::Ref<engine::GameObject>> enemies;
    std::vector<EnemyObject*> liveEnemies;
    Data::Model::AreaData newestEnemyAreaData;
    std::vector<std::string> lastCreateEnemyNames;
    int lastCreateEnemyCheckCount = 4;
    engine::Vec3 createEnemyPosition;
    float enemyCountRandomValue = 0;
};

}  // namespace Enemy
