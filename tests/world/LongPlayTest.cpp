#include <gtest/gtest.h>

#include <utility>

#include "Cfg/ConfigTable.h"
#include "Data/Default/GameDefaultData.h"
#include "Data/GameData.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyObject.h"
#include "PlaySession.h"
#include "Player/PlayerManager.h"
#include "SystemModule/MoveManager.h"
#include "engine/core/Time.h"

namespace {

// Twenty game minutes of a new game, tapping three times a second.
TEST(LongPlay, TwentyMinutesFromANewGameKeepTheBooksStraight) {
    Tools::PlaySession session({.tapsPerSecond = 3, .seed = 7});
    session.Run(20 * 60);
    const Data::PlayerData& p = Data::GameData::Player();
    EXPECT_GE(p.Area.Number, 5) << session.Report();
    EXPECT_GT(session.AreaChanges(), 3);
    EXPECT_GE(session.FirstEliteSeconds(), 0);
    // Every coin credited came from an arriving pickup, once.
    EXPECT_EQ(p.Record.MoneySum, session.MoneyPicked());
    EXPECT_EQ(p.Money, session.MoneyPicked());
    EXPECT_EQ(p.Record.KillEnemyNumber, BFN(static_cast<double>(session.Kills())));
    EXPECT_LE(session.LargestPool(), 80);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace

namespace {

// The play tool loads its battle again at an environment switch and after a reincarnation, as the game
// does; the hero must come back and march on each time, on the battle field alone and in the whole scene.
TEST(LongPlay, TheBattleGoesOnThroughAnEnvironmentSwitchAndAfterAReincarnation) {
    const int per = Cfg::ConfigTable::Global().SwitchEnvironmentAreaNumber();
    for (const bool wholeScene : {false, true}) {
        SCOPED_TRACE(wholeScene ? "whole scene" : "battle field");
        bool placed = false;
        Tools::PlaySession session({.beforeStart =
                                        [&] {
                                            if (std::exchange(placed, true)) return;
                                            auto& area = Data::GameData::Player().Area;
                                            area.Number = per;
                                            area.Count = area.MaxCount = 1;
                                            area.Type = Data::Default::GameDefaultData::GetAreaType(per);
                                        },
                                    .wholeScene = wholeScene});
        session.Run(2);
        ASSERT_EQ(Data::GameData::Player().Area.Number, per);
        Enemy::EnemyObject* last = Enemy::EnemyManager::Instance()->GetNowEnemy();
        ASSERT_TRUE(last->TakeHit(last->EnemyData().MaxHP, false, false, nullptr, nullptr));
        auto marches = [] {
            auto* move = SystemModule::MoveManager::Instance();
            return move && move->IsMove() && move->CanMove();
        };
        auto runUntil = [&](auto done) {
            for (int i = 0; i < 20 * 60 && !done(); ++i) session.Run(1.0 / 60);
            return done();
        };
        ASSERT_TRUE(runUntil([&] { return !marches(); }));
        EXPECT_TRUE(runUntil(marches)) << session.Report();
        EXPECT_EQ(Data::GameData::Player().Area.Number, per + 1);

        Player::PlayerManager::Instance()->Reincarnation();
        ASSERT_TRUE(runUntil([&] { return Data::GameData::Player().Area.Number == 1; }));
        EXPECT_TRUE(runUntil(marches)) << session.Report();
        EXPECT_EQ(Data::GameData::Record().ReincarnationCount, 1);
        const std::string report = session.Report();
        EXPECT_NE(report.find("environment: " + SystemModule::MoveManager::EnvironmentName(per + 1) + "\n"),
                  std::string::npos)
            << report;
        // On the battle field the tool reloads, and notes, the new life's environment (not an empty name).
        if (!wholeScene)
            EXPECT_NE(report.find("environment: " + SystemModule::MoveManager::EnvironmentName(1) + "\n"),
                      std::string::npos)
                << report;
        // No boss was beaten here: the summary says so rather than a negative time.
        EXPECT_NE(report.find("first boss not yet"), std::string::npos) << report;
    }
}

}  // namespace
