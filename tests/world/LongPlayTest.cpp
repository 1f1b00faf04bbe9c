#include <gtest/gtest.h>

#include "Data/GameData.h"
#include "PlaySession.h"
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
