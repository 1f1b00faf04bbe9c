#include "Cfg/ConfigTable.h"
#include "Core/Scenes.h"
#include "Data/DataUtil.h"
#include "Data/Default/GameDefaultData.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyObject.h"
#include "Player/PlayerManager.h"
#include "Player/PlayerObj.h"
#include "StartupTestSupport.h"
#include "SystemModule/MoveManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using Data::GameData;

namespace {

// The real main scene reloads itself at an environment switch and after a reincarnation; the battle must
// come back to life in the reloaded scene, not stay with the scene that went.
class BattleReloadTest : public StartupTest {
protected:
    // Frames until done holds, at most the given game seconds of them.
    template <class Done>
    bool Within(float seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
        return done();
    }
    // A hero of the active scene marching towards an enemy of the active scene.
    static bool Marching(const engine::Scene* not_) {
        engine::Scene* scene = &engine::SceneManager::ActiveScene();
        auto* move = SystemModule::MoveManager::Instance();
        auto* ledger = Player::PlayerManager::Instance();
        auto* enemies = Enemy::EnemyManager::Instance();
        return scene != not_ && move && move->IsMove() && move->CanMove() && ledger && ledger->playerObj &&
               &ledger->Owner().OwnerScene() == scene && &ledger->playerObj->Owner().OwnerScene() == scene &&
               enemies && enemies->GetNowEnemy();
    }
};

TEST_F(BattleReloadTest, TheMarchGoesOnThroughAnEnvironmentSwitchAndAfterAReincarnation) {
    Core::Scenes::Register();
    GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
    const int per = Cfg::ConfigTable::Global().SwitchEnvironmentAreaNumber();
    auto& area = GameData::Player().Area;
    area.Number = per;
    area.Count = area.MaxCount = 1;
    area.Type = Data::Default::GameDefaultData::GetAreaType(per);

    engine::SceneManager::LoadAsync("MainScene");
    ASSERT_TRUE(Within(10, [] { return Marching(nullptr); }));
    const engine::Scene* first = &engine::SceneManager::ActiveScene();
    Enemy::EnemyObject* last = Enemy::EnemyManager::Instance()->GetNowEnemy();
    ASSERT_TRUE(last->TakeHit(last->EnemyData().MaxHP, false, false, nullptr, nullptr));
    ASSERT_EQ(GameData::Player().Area.Number, per + 1);
    // Three seconds of waiting, the transition, the new scene and the hero's first step.
    EXPECT_TRUE(Within(15, [first] { return Marching(first); })) << "no march after the environment switch";

    GameData::Player().Money = BFN(1000);
    const engine::Scene* second = &engine::SceneManager::ActiveScene();
    Player::PlayerManager::Instance()->Reincarnation();
    EXPECT_TRUE(Within(15, [second] { return Marching(second); })) << "no march after the reincarnation";
    EXPECT_EQ(GameData::Player().Area.Number, 1);
    EXPECT_EQ(GameData::Player().Money, BFN::ZERO);
    EXPECT_EQ(GameData::Record().ReincarnationCount, 1);
    EXPECT_FALSE(GameData::IsReincarnation);
}

}  // namespace
