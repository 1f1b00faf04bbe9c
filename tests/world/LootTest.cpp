/*
 * Checks how the item manager splits an amount of money, experience or souls into pickups, and
 * that the player is credited only when they arrive. Most tests drop something, collect the values
 * of the active pickups and compare them with an exact list. Pickups are deactivated before a
 * further drop of the same kind, or the earlier ones would appear in the next list.
 */
#include <algorithm>

#include "BattleTestSupport.h"
#include "Item/CoinItem.h"
#include "Item/PickupItems.h"
#include "SystemModule/ItemManager.h"

namespace {

using Enums::CoinAnimation;
using SystemModule::ItemManager;

class LootTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Step(1);
        items = ItemManager::Instance();
        ASSERT_NE(items, nullptr);
    }
    // Sorted, so the expected lists do not depend on the order in which the pickups were created
    // or reused.
    template <class T>
    std::vector<double> Values() {
        std::vector<double> v;
        for (T* item : Active<T>()) v.push_back(static_cast<double>(item->Value()));
        std::sort(v.begin(), v.end());
        return v;
    }
    ItemManager* items = nullptr;
};

TEST_F(LootTest, MoneySplitsIntoCoinsOfOneLook) {
    struct Case {
        double money;
        bool chest;
        std::vector<double> coins;
    };
    // The coins of a case add up to its money: 4000 falls as four of 1000, 1e9 as five of 2e8, and
    // a chest's 100 as ten of 10.
    const Case cases[] = {
        {500, false, {500}},
        {4000, false, {1000, 1000, 1000, 1000}},
        {3000000, false, {1000000, 1000000, 1000000}},
        {1e9, false, {2e8, 2e8, 2e8, 2e8, 2e8}},
        {100, true, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        // An amount below one coin, or below the count, drops once what it is worth.
        {0.5, false, {0.5}},
        {3, true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        items->DropCoin(BFN(c.money), {0, 1, 0}, c.chest, 0);
        EXPECT_EQ(Values<Item::CoinItem>(), c.coins) << c.money;
        for (auto* coin : Active<Item::CoinItem>()) coin->Owner().SetActive(false);
    }
}

TEST_F(LootTest, ACountOfCoinsTakesTheRestOnTheLastOne) {
    // 10 / 3 gives whole coins of 3; the last takes 3 plus the remainder 1.
    items->DropCoin(BFN(10), 3, CoinAnimation::CopperCoin, {0, 1, 0});
    EXPECT_EQ(Values<Item::CoinItem>(), (std::vector<double>{3, 3, 4}));
}

TEST_F(LootTest, ExperienceAndSoulsCarryTheirRemainderApart) {
    // Two equal orbs and one for the remainder: 5 = 2 + 2 + 1, and 25 = 12 + 12 + 1.
    items->DropExp(BFN(5), {0, 1, 0});
    EXPECT_EQ(Values<Item::ExpBallItem>(), (std::vector<double>{1, 2, 2}));
    items->DropSoul(BFN(25), {0, 1, 0});
    EXPECT_EQ(Values<Item::SoulItem>(), (std::vector<double>{1, 12, 12}));
    for (auto* orb : Active<Item::ExpBallItem>()) orb->Owner().SetActive(false);
    // Less than one point is not rounded away but falls as a single orb.
    items->DropExp(BFN(0.25), {0, 1, 0});
    EXPECT_EQ(Values<Item::ExpBallItem>(), (std::vector<double>{0.25}));
}

TEST_F(LootTest, PickupsCreditExactlyTheirAmountWhenTheyArrive) {
    engine::GameObject* collector = engine::GameObject::Create("Collector");
    collector->SetPosition({0, 1, 0});
    // Names the object the pickups go to; it stands where they are dropped.
    items->Init(collector);
    const BFN before = P().Money;
    items->DropCoin(BFN(1234), {0, 1, 0}, false, 0);
    items->DropDiamond(2, {0, 1, 0});
    items->DropRuneFragments(1, {0, 1, 0});
    // Dropping alone credits nothing. The money is due on arrival.
    EXPECT_EQ(P().Money, before);
    Advance(3);
    EXPECT_EQ(P().Money - before, BFN(1234));
    EXPECT_EQ(taken, BFN(1234));
    EXPECT_EQ(P().Diamond, 2);
    EXPECT_EQ(P().RuneFragments, 1);
    EXPECT_TRUE(Active<Item::CoinItem>().empty());
}

}  // namespace
