/*
 * Makes the spawner float a single kind of bubble, taps it and checks what it pays, how it blocks
 * other taps and that its object is used again. The fixture starts a battle first; each test then
 * picks one template, waits past the spawn interval and taps what appeared. A tap takes a moment
 * to play out, so results are read 0.4 seconds later.
 */
#include "BattleTestSupport.h"
#include "Cfg/ConfigTable.h"
#include "Item/ClickableItem.h"
#include "Item/CoinItem.h"
#include "Player/TapPanel.h"
#include "SystemModule/ClickableItemManager.h"
#include "engine/tween/Tweens.h"

namespace {

using SystemModule::ClickableItemManager;

class BubbleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        spawner = ClickableItemManager::Instance();
        ASSERT_NE(spawner, nullptr);
    }
    // One kind only, spawning every second.
    void OnlyKind(const char* key, int maxSize) {
        // Replaces the whole list, so no other kind can spawn; the final 0 is the number now
        // floating.
        spawner->clickableArray = {{&engine::Template::Get(key), maxSize, 0}};
    }
    template <class Kind>
    Kind* Floating() {
        auto all = Active<Kind>();
        return all.empty() ? nullptr : all.front();
    }
    ClickableItemManager* spawner = nullptr;
};

TEST_F(BubbleTest, AnEnergyBubbleAddsItsShareBeyondTheCapAndPaysOnceForTwoTaps) {
    OnlyKind("Bubble/Energy", 1);
    Advance(spawner->createClickableTimeInterval + 0.1f);
    auto* bubble = Floating<Item::ClickableEnergy>();
    ASSERT_NE(bubble, nullptr);
    // Filled up only after the bubble has appeared, so its share has to go beyond the cap.
    P().CurrentEnergy = P().MaxEnergy;
    auto* tap = Active<Player::TapPanel>().front();
    bubble->OnPointerUpAsButton();
    bubble->OnPointerUpAsButton();
    EXPECT_TRUE(tap->Blocked());
    Advance(0.4f);
    const int share = static_cast<int>(
        std::floor(Cfg::ConfigTable::Global().ClickableEnergyRecoverPercent() * static_cast<float>(P().MaxEnergy)));
    // A range, because energy may also grow in other ways during those 0.4 seconds. Staying below
    // two shares shows that the second tap paid nothing.
    EXPECT_GE(P().CurrentEnergy, P().MaxEnergy + share);
    EXPECT_LT(P().CurrentEnergy, P().MaxEnergy + 2 * share);
    EXPECT_FALSE(tap->Blocked());
    EXPECT_EQ(spawner->clickableArray[0].NowSize, 0);
}

TEST_F(BubbleTest, AFullKindSpawnsNoMoreUntilItsBubbleHasBurst) {
    OnlyKind("Bubble/Money", 1);
    // Three intervals pass, yet the limit of 1 keeps the count at one bubble.
    Advance(spawner->createClickableTimeInterval * 3 + 0.1f);
    EXPECT_EQ(Active<Item::ClickableMoney>().size(), 1u);
    EXPECT_EQ(spawner->clickableArray[0].NowSize, 1);
    auto* bubble = Floating<Item::ClickableMoney>();
    const auto path = bubble->FloatPath();
    // Coins already on the field are switched off, so that the count below sees only those from
    // the bubble.
    for (auto* coin : Active<Item::CoinItem>()) coin->Owner().SetActive(false);
    bubble->OnPointerUpAsButton();
    Advance(0.4f);
    // Twenty gold-look coins.
    EXPECT_EQ(Active<Item::CoinItem>().size(), 20u);
    Advance(spawner->createClickableTimeInterval);
    auto* again = Floating<Item::ClickableMoney>();
    ASSERT_EQ(again, bubble);  // the same pooled copy, with the path it drew first
    EXPECT_EQ(again->FloatPath(), path);
}

}  // namespace
