/*
 * Checks the march between enemies and the passage from one environment to the next, including the
 * names shown for them. The key test needs only the config tables; the others write an area into
 * the player's record, start a battle from it and step frames until the hero moves, stops or the
 * scene is loaded again.
 */
#include "BattleTestSupport.h"
#include "Cfg/ConfigTable.h"
#include "Data/Default/GameDefaultData.h"
#include "Enemy/EnemyObject.h"
#include "Enemy/EnemyView.h"
#include "Player/PlayerObj.h"
#include "engine/render/CanvasWidgets.h"

namespace {

using SystemModule::MoveManager;

TEST(Environment, EachRunOfAreasHasItsEnvironmentInTurn) {
    // Expected areas are built from the configured run length, so they move with the table. If it
    // were 10, areas 1 to 10 would be Forest, 11 NightForest, 21 Cave, 31 Crystal and 50 Rocky,
    // and 51 would begin the round again with Forest.
    const int per = Cfg::ConfigTable::Global().SwitchEnvironmentAreaNumber();
    const struct {
        int area;
        std::string_view key;
    } cases[] = {
        {1, "Forest"},          {per, "Forest"},          {per + 1, "NightForest"}, {2 * per + 1, "Cave"},
        {3 * per + 1, "Crystal"}, {5 * per, "Rocky"},     {5 * per + 1, "Forest"},
    };
    for (const auto& c : cases) EXPECT_EQ(MoveManager::EnvironmentKey(c.area), c.key) << c.area;
    EXPECT_EQ(MoveManager::EnvironmentName(1), "森林");
}

TEST_F(BattleTest, TheFirstAreaOfAnEnvironmentLoadsTheSceneAgainWithItsName) {
    const int per = Cfg::ConfigTable::Global().SwitchEnvironmentAreaNumber();
    auto& area = P().Area;
    area.Number = per;
    // A single enemy fills the area, so one kill crosses into the next environment.
    area.Count = area.MaxCount = 1;
    area.Type = Data::Default::GameDefaultData::GetAreaType(per);
    StartBattle();
    int waits = 0;
    Core::EventSystem::Events::OnWaitSwitchEnvironment.Add(Core::EventSystem::Callback<>([&] { ++waits; }));
    auto* manager = Enemy::EnemyManager::Instance();
    Enemy::EnemyObject* last = manager->GetNowEnemy();
    // Counted before the kill, so that a replacement would show as an unchanged number.
    const std::size_t live = manager->LiveEnemies().size();
    EXPECT_TRUE(last->TakeHit(last->EnemyData().MaxHP, false, false, nullptr, nullptr));
    EXPECT_EQ(P().Area.Number, per + 1);
    EXPECT_EQ(waits, 1);
    // Nothing more is spawned and the march stays put.
    EXPECT_EQ(manager->LiveEnemies().size(), live - 1);
    EXPECT_FALSE(MoveManager::Instance()->IsMove());
    // The load is due between 2.9 and 3.1 seconds after the kill: not yet at the first check, done
    // once at the second.
    Advance(2.9f);
    EXPECT_TRUE(loads.empty());
    Advance(0.2f);
    EXPECT_EQ(loads, (std::vector<std::string>{MoveManager::EnvironmentName(per + 1)}));
}

TEST_F(BattleTest, TheMarchStopsExactlyInFrontOfTheFoughtEnemy) {
    StartBattle();
    auto* move = MoveManager::Instance();
    // IsMove can hold while CanMove does not, so wait for both before timing the march.
    for (int i = 0; i < 600 && !(move->IsMove() && move->CanMove()); ++i) Step(1);
    ASSERT_TRUE(move->IsMove());
    for (int i = 0; i < 60 * 20 && move->IsMove(); ++i) Step(1);
    auto* enemy = Enemy::EnemyManager::Instance()->GetNowEnemy();
    auto* hero = ledger->playerObj;
    // The hero stops one attack distance short of the enemy's attack position, closer than a
    // frame's step would allow if he overshot.
    EXPECT_NEAR(hero->Owner().Position().x, enemy->GetAttackPositionX() - hero->AttackDistance, 1e-3);
    // A second start while marching is ignored; a march starts only from standing.
    move->StartMove();
    EXPECT_TRUE(move->IsMove());
}

TEST_F(BattleTest, TheEnemyPanelNamesTheEnvironmentTheEnemyAndItsPlaceInTheArea) {
    auto& area = P().Area;
    area.Number = 12;
    area.Count = 3;
    // Written by hand instead of derived, so that the text is known to end in (3/10).
    area.MaxCount = 10;
    area.Type = Enums::AreaType::General;
    StartBattle();
    auto* view = Enemy::EnemyView::Instance();
    const std::string expected = MoveManager::EnvironmentName(12) + " - 第12关(3/10)";
    EXPECT_EQ(view->nameText->Text(), expected);
}

}  // namespace
