/*
 * Checks crafting, identifying and transferring runes against the player's save, the order of
 * raised events and the number of saves. Each test fills the holdings it needs, calls RuneService,
 * then compares the counters with the fixture's event log. A successful operation saves once, and
 * a refused one returns its message and changes nothing. The basic counters are tested last, on
 * their own.
 */
#include <climits>

#include "EconomyFixture.h"
#include "Service/RuneService.h"

using Cfg::Equips::EquipPart;
using Service::RuneService;

namespace {

using economytest::EconomyTest;
using economytest::Strings;

class RuneServiceTest : public EconomyTest {};

TEST_F(RuneServiceTest, CraftingTurnsTenFragmentsIntoOneRune) {
    p().RuneFragments = 25;
    // Two runes cost 20 of the 25 fragments. The 5 left over are too few for the single rune asked
    // for at the end, which is how the refusal is reached.
    ASSERT_TRUE(RuneService::CraftingRunes(2).Success);
    EXPECT_EQ(p().RuneFragments, 5);
    EXPECT_EQ(p().OriginalRunes, 2);
    // The order is part of the contract: the spent currency reports before the gained one, and
    // each reports its change before the amount.
    EXPECT_EQ(log->seen, (Strings{"OnRuneFragmentsChange", "OnRuneFragmentsReduce(20)",
                                  "OnOriginalRunesChange", "OnOriginalRunesIncrease(2)"}));
    EXPECT_EQ(saves, 1);
    EXPECT_REFUSED_UNCHANGED(RuneService::CraftingRunes(1), RuneService::NotEnoughFragments);
}

TEST_F(RuneServiceTest, RefusalsLeaveTheSaveAsItWas) {
    // With the largest possible holdings, a refusal can only come from a need worked out in a
    // wider type. 10 × 300,000,000 is 3,000,000,000, which 32 bits would turn into -1,294,967,296,
    // a need that would seem to be met.
    p().RuneFragments = INT32_MAX;
    p().OriginalRunes = 4;
    p().Diamond = INT32_MAX;
    p().PartRunes[EquipPart::Helmet] = 2;
    // 10 × 300 million and 20 × 200 million pass the 32-bit range: refused, not wrapped to a small need.
    EXPECT_REFUSED_UNCHANGED(RuneService::CraftingRunes(300000000), RuneService::NotEnoughFragments);
    // The other parts hold only 2 runes, so this request fails on both counts. The diamond message
    // shows that the price is checked before the runes.
    EXPECT_REFUSED_UNCHANGED(RuneService::TransferInPartRunes(EquipPart::Weapon, 200000000),
                             RuneService::NotEnoughDiamond);
    EXPECT_REFUSED_UNCHANGED(RuneService::IdentifyRunes(5), RuneService::NotEnoughOriginalRunes);
    EXPECT_REFUSED_UNCHANGED(RuneService::TransferInPartRunes(EquipPart::Weapon, 3),
                             "其他部位的装备符文石总数不足3枚");
    // The target's own runes never count.
    EXPECT_REFUSED_UNCHANGED(RuneService::TransferInPartRunes(EquipPart::Helmet, 1),
                             "其他部位的装备符文石总数不足1枚");
    // INT_MIN is included because it has no positive counterpart in int, so code that negates the
    // count would not catch it.
    for (int count : {0, -1, INT_MIN}) {
        EXPECT_REFUSED_UNCHANGED(RuneService::CraftingRunes(count), RuneService::InvalidCount);
        EXPECT_REFUSED_UNCHANGED(RuneService::IdentifyRunes(count), RuneService::InvalidCount);
        EXPECT_REFUSED_UNCHANGED(RuneService::TransferInPartRunes(EquipPart::Weapon, count),
                                 RuneService::InvalidCount);
    }
    // One diamond short of the price of 3 × 20 = 60.
    p().Diamond = 59;
    EXPECT_REFUSED_UNCHANGED(RuneService::TransferInPartRunes(EquipPart::Weapon, 3),
                             RuneService::NotEnoughDiamond);
}

TEST_F(RuneServiceTest, IdentifyingSpreadsEachRuneOntoAPart) {
    p().OriginalRunes = 100;
    auto result = RuneService::IdentifyRunes(100);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(p().OriginalRunes, 0);
    int total = 0;
    // The parts start at zero, so each holding must equal what the result reports. A part that
    // drew nothing may be absent from the result and counts as 0.
    for (const auto& [part, n] : p().PartRunes) {
        total += n;
        const auto it = result.Result.find(part);
        EXPECT_EQ(it == result.Result.end() ? 0 : it->second, n);
    }
    EXPECT_EQ(total, 100);
    // The draw is random, but the bound is not fragile: the chance that 100 even draws stay within
    // four of eight parts is at most 70 / 2^100.
    EXPECT_GT(result.Result.size(), 4u) << "a fair draw over eight parts";
    EXPECT_EQ(log->seen,
              (Strings{"OnOriginalRunesChange", "OnOriginalRunesReduce(100)", "OnIdentifyRuneSuccess"}));
    EXPECT_EQ(saves, 1);
}

TEST_F(RuneServiceTest, TransferTakesFromOtherPartsOnlyWhatTheyHold) {
    // Exactly the price of three runes and exactly three runes to take, so both must end at 0. The
    // emptied part keeps its entry.
    p().Diamond = 60;
    p().PartRunes[EquipPart::Helmet] = 3;
    auto result = RuneService::TransferInPartRunes(EquipPart::Weapon, 3);
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Result, (RuneService::PartCounts{{EquipPart::Helmet, 3}}));
    EXPECT_EQ(p().PartRunes.at(EquipPart::Helmet), 0);
    EXPECT_EQ(p().PartRunes.at(EquipPart::Weapon), 3);
    EXPECT_EQ(p().Diamond, 0);
    EXPECT_EQ(log->seen, (Strings{"OnTransferRuneSuccess", "OnDiamondChange", "OnDiamondReduce(60)"}));
    EXPECT_EQ(saves, 1);

    // How the 7 runes are split is left open, so the rounds check only what must hold for any
    // split. The other parts hold 1 + 2 + 5 = 8, so nearly all are taken and a draw from an
    // emptied part would soon show.
    for (int round = 0; round < 20; ++round) {
        p().Diamond = 1000;
        p().PartRunes = {{EquipPart::Weapon, 0},   {EquipPart::Helmet, 1}, {EquipPart::Breastplate, 2},
                         {EquipPart::Belt, 0},     {EquipPart::Pants, 5},  {EquipPart::Shoes, 0},
                         {EquipPart::Necklace, 0}, {EquipPart::Ring, 9}};
        const auto before = p().PartRunes;
        auto moved = RuneService::TransferInPartRunes(EquipPart::Ring, 7);
        ASSERT_TRUE(moved.Success);
        int sum = 0;
        for (const auto& [part, n] : moved.Result) {
            EXPECT_NE(part, EquipPart::Ring);
            EXPECT_LE(n, before.at(part));
            EXPECT_EQ(p().PartRunes.at(part), before.at(part) - n);
            sum += n;
        }
        EXPECT_EQ(sum, 7);
        // The 9 runes already there plus the 7 moved in.
        EXPECT_EQ(p().PartRunes.at(EquipPart::Ring), 16);
    }
}

TEST_F(RuneServiceTest, CountersRaiseTheirEventsAndStopAtTheirRange) {
    RuneService::IncreaseRuneFragments(4);
    EXPECT_TRUE(RuneService::ReduceRuneFragments(3));
    EXPECT_FALSE(RuneService::ReduceRuneFragments(2));
    RuneService::IncreaseOriginalRunes(2);
    EXPECT_TRUE(RuneService::ReduceOriginalRunes(2));
    EXPECT_FALSE(RuneService::ReduceOriginalRunes(1));
    // Here a reduction reports its amount before the change, the reverse of crafting. The two
    // refused reductions leave no entry.
    EXPECT_EQ(log->seen,
              (Strings{"OnRuneFragmentsChange", "OnRuneFragmentsIncrease(4)", "OnRuneFragmentsReduce(3)",
                       "OnRuneFragmentsChange", "OnOriginalRunesChange", "OnOriginalRunesIncrease(2)",
                       "OnOriginalRunesReduce(2)", "OnOriginalRunesChange"}));
    EXPECT_EQ(p().RuneFragments, 1);
    EXPECT_EQ(p().OriginalRunes, 0);
    // One fragment is held, so the sum would pass the range by one; the counter stays at its
    // maximum instead.
    RuneService::IncreaseRuneFragments(INT32_MAX);
    EXPECT_EQ(p().RuneFragments, INT32_MAX);

    p().PartRunes.clear();
    RuneService::InitPartRunes();
    EXPECT_EQ(p().PartRunes, Data::DataUtil::InitPartRunes());
}

}  // namespace
