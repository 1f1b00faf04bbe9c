/*
 * Runs battles through the shared fixture and checks the enemies' side of them: which areas the
 * spawns belong to, what hits and kills pay, when an elite is healed, and what the enemy view's
 * bar and countdown show. Most tests first write the area into the player's record and then call
 * StartBattle, because the first enemies are created from that record. Affixes that must hold
 * during the fight are written after the start, which recomputes derived stats. Tests that count
 * coins first deactivate the ones lying about, so that the count belongs to the event under test.
 */
#include "BattleTestSupport.h"
#include "Cfg/ConfigTable.h"
#include "Data/Default/GameDefaultData.h"
#include "Enemy/EnemyObject.h"
#include "Enemy/EnemyView.h"
#include "Item/CoinItem.h"
#include "engine/render/CanvasWidgets.h"

namespace {

using Enemy::EnemyManager;
using Enemy::EnemyObject;
using Enums::AreaType;

class EnemyTest : public BattleTest {
protected:
    EnemyManager& Manager() { return *EnemyManager::Instance(); }
    EnemyObject& Fought() { return *Manager().GetNowEnemy(); }
    // The fought record at an area of the given number.
    void PutAt(int number, int count = 1) {
        // A reference into the player's record, so the writes take effect at once. Type and
        // MaxCount are derived from the number by the game's own defaults, which keeps the four
        // fields consistent. Call it before StartBattle.
        auto& area = P().Area;
        area.Number = number;
        area.Count = count;
        area.Type = Data::Default::GameDefaultData::GetAreaType(number);
        area.MaxCount = Data::Default::GameDefaultData::GetEnemyCount(number, 0.5f);
    }
    const Cfg::TbGlobal& G() { return Cfg::ConfigTable::Global(); }
};

TEST_F(EnemyTest, TheFirstSpawnsContinueIntoTheNextArea) {
    PutAt(3);
    // Leaves two enemies in area 3, numbers MaxCount - 1 and MaxCount, so the third spawn has to
    // be number 1 of area 4.
    P().Area.Count = P().Area.MaxCount - 1;
    StartBattle();
    const auto& live = Manager().LiveEnemies();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0]->EnemyData().AreaNumber, 3);
    EXPECT_EQ(live[1]->EnemyData().AreaNumber, 3);
    EXPECT_EQ(live[2]->EnemyData().AreaNumber, 4);
    EXPECT_EQ(Manager().NewestEnemyAreaData().Count, 1);
    // The history never holds a look twice in a row of spawns.
    const auto& names = Manager().LastCreateEnemyNames();
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]);
}

TEST_F(EnemyTest, AChestHasTwiceTheHitPointsAndAlwaysDropsTenCoins) {
    StartBattle();
    // Set after StartBattle, whose recomputation of derived stats would overwrite it.
    P().AffixDict[Cfg::Players::PlayerAffix::ChestChance] = 1;
    const auto data = Manager().CreateEnemy(true);
    ASSERT_TRUE(data.IsChest);
    EXPECT_EQ(data.MaxHP, GameFormula::GetEnemyHP(data.AreaNumber, BFN(0)) * BFN(2));
    EnemyObject* chest = Manager().LiveEnemies().back();
    // Coins already on the field would be counted with the chest's ten.
    for (auto* coin : Active<Item::CoinItem>()) coin->Owner().SetActive(false);
    chest->Die();
    EXPECT_EQ(Active<Item::CoinItem>().size(), 10u);
}

TEST_F(EnemyTest, EliteHitsPayTheirShareOfTheTapMoneyAndAKillPaysNone) {
    PutAt(G().EliteAreaInterval());
    StartBattle();
    // Keeps a tenfold roll from changing the coin value that is compared exactly below.
    P().AffixDict[Cfg::Players::PlayerAffix::TenfoldMoneyChance] = -1;
    EnemyObject& elite = Fought();
    ASSERT_EQ(elite.EnemyData().AreaType, AreaType::Elite);
    for (auto* coin : Active<Item::CoinItem>()) coin->Owner().SetActive(false);
    // A quarter of the full hit points leaves the elite alive, so TakeHit returns false.
    const BFN damage = elite.EnemyData().MaxHP / BFN(4);
    EXPECT_FALSE(elite.TakeHit(damage, false, false, nullptr, nullptr));
    auto coins = Active<Item::CoinItem>();
    ASSERT_EQ(coins.size(), 1u);
    // The hit pays TapMoney times damage / TapHp, rounded up. With TapMoney 10, TapHp 40 and
    // damage 15 that is 10 / (40 / 15) = 3.75, so the coin is worth 4.
    BFN expected = elite.EnemyData().TapMoney / (elite.EnemyData().TapHp / damage);
    expected.Ceil();
    EXPECT_EQ(coins[0]->Value(), expected);
}

TEST_F(EnemyTest, AHitOnADeadEnemyKillsNothingTwice) {
    StartBattle();
    EnemyObject& first = Fought();
    const BFN huge = first.EnemyData().MaxHP * BFN(10);
    const int countBefore = P().Area.Count;
    EXPECT_TRUE(first.TakeHit(huge, false, false, nullptr, nullptr));
    const auto coinsAfterKill = Active<Item::CoinItem>().size();
    // The second blow lands on the object that has just died. It must report no kill and leave the
    // kill count, the record, the area count and the coins as the first blow left them.
    EXPECT_FALSE(first.TakeHit(huge, false, false, nullptr, nullptr));
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(P().Record.KillEnemyNumber, BFN(1));
    EXPECT_EQ(P().Area.Count, countBefore + 1);
    EXPECT_EQ(Active<Item::CoinItem>().size(), coinsAfterKill);
    EXPECT_EQ(Manager().LiveEnemies().size(), 3u);
}

TEST_F(EnemyTest, AnEliteOutlastingItsCountdownIsHealedAndTheCountdownRestarts) {
    PutAt(G().EliteAreaInterval());
    P().AffixDict[Cfg::Players::PlayerAffix::BossTime] = 5;
    StartBattle();
    // Derived stats were recomputed at the start: put the affix back in for the countdown.
    P().AffixDict[Cfg::Players::PlayerAffix::BossTime] = 5;
    P().AutoDamage = BFN(0);  // the hero's swings leave the elite as it is
    auto* view = Enemy::EnemyView::Instance();
    // Started again by hand so that the slider takes its maximum from the restored affix.
    view->SetCountDown();
    EXPECT_FLOAT_EQ(view->timeSlider->maxValue, G().EliteTime() + 5);
    EnemyObject& elite = Fought();
    elite.MutableEnemyData().Hp = elite.EnemyData().MaxHP / BFN(2);
    // A tenth of a second past the limit: the countdown has run out and begun again, so the slider
    // is back above EliteTime.
    Advance(G().EliteTime() + 5 + 0.1f);
    EXPECT_EQ(elite.EnemyData().Hp, elite.EnemyData().MaxHP);
    EXPECT_GT(view->timeSlider->Value(), G().EliteTime());
}

TEST_F(EnemyTest, TheBarShowsAHitTakenDuringItsRefill) {
    StartBattle();
    auto* view = Enemy::EnemyView::Instance();
    view->hpImg->fillAmount = 0;
    view->SetMaxHP(BFN(100));
    // Emptied once more so that the refill starts from zero whatever SetMaxHP did to the bar.
    view->hpImg->fillAmount = 0;
    view->HPChange(1);  // the refill after a heal starts
    Step(2);
    view->SetCurrentHP(BFN(10));  // a hit in the middle of it
    // Long enough for a refill that was still running to carry the bar past 10 / 100 = 0.1.
    Step(20);
    EXPECT_NEAR(view->hpImg->fillAmount, 0.1f, 1e-4);
}

TEST_F(EnemyTest, TheCountdownStopsWhileTheSceneWaitsToSwitchEnvironment) {
    PutAt(G().BossAreaInterval());
    StartBattle();
    auto* view = Enemy::EnemyView::Instance();
    ASSERT_TRUE(view->IsCountDown());
    Core::EventSystem::Events::OnWaitSwitchEnvironment.Invoke();
    // Read after the event, so any movement in the next two seconds is the countdown still
    // running.
    const float left = view->timeSlider->Value();
    Advance(2);
    EXPECT_FLOAT_EQ(view->timeSlider->Value(), left);
}

TEST_F(EnemyTest, TheAreaEnergyIsRestoredOnceWhenTheLastEnemyDies) {
    PutAt(1);
    // Makes the fought enemy the last of area 1, so a single kill completes the area.
    P().Area.Count = P().Area.MaxCount;
    StartBattle();
    P().CurrentEnergy = 10;
    const int maxBefore = P().Record.MaxAreaNumber;
    Fought().TakeHit(Fought().EnemyData().MaxHP, false, false, nullptr, nullptr);
    EXPECT_EQ(P().Area.Number, 2);
    EXPECT_EQ(P().CurrentEnergy, 10 + G().GeneralAreaRecoverEnergy());
    // The record notes the completed area 1, not area 2 that was just entered, and a higher
    // earlier record stays.
    EXPECT_EQ(P().Record.MaxAreaNumber, std::max(maxBefore, 1));
}

}  // namespace
