#include <cstdio>

#include "BattleTestSupport.h"

namespace {

TEST_F(BattleTest, TheHeroMarchesFightsAndCollectsWhatItKills) {
    StartBattle();
    Advance(60);
    EXPECT_GT(kills, 3);
    std::printf("kills %d money %s area %d/%d energy %d\n", kills, P().Money.ToString().c_str(), P().Area.Number, P().Area.Count, P().CurrentEnergy);
    EXPECT_GT(P().Money, BFN(0));
    // Only arriving pickups credit coins: the ledger holds exactly what they carried.
    EXPECT_EQ(P().Money, taken);
    EXPECT_EQ(P().Record.KillEnemyNumber, BFN(kills));
}

}  // namespace
