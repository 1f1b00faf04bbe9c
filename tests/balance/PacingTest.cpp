#include <gtest/gtest.h>

#include "SpendingPlay.h"

namespace {

// A new game played by the spending player at about three taps a second: the first boss area falls
// within 10 minutes, a reincarnation would gain within 2 hours, and no 30 minutes pass without a new
// area or a purchase.
TEST(Pacing, ANewGameMeetsTheThreeBounds) {
    Tools::PlayOptions options;
    options.tapsPerSecond = 3;
    options.seed = 1;
    spender::SpendingPlay play(options);
    play.Run(2 * 60 * 60);
    const std::string report = play.Report();
    EXPECT_GE(play.FirstBossSeconds(), 0) << report;
    EXPECT_LE(play.FirstBossSeconds(), 10 * 60) << report;
    EXPECT_GE(play.FirstSoulsSeconds(), 0) << report;
    EXPECT_LE(play.FirstSoulsSeconds(), 2 * 60 * 60) << report;
    EXPECT_LE(play.LongestQuietSeconds(), 30 * 60) << report;
    EXPECT_GT(play.Purchases().size(), 100u) << report;
}

}  // namespace
