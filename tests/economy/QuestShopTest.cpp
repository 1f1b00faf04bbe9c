/*
 * Drives quest progress and shop purchase counts through game events and checks the saved records
 * that result. The fixture fixes the game clock at a Friday noon before it creates the quest
 * manager, so the end times come out as known numbers. The tests then raise events or call
 * SetProgress and read the records back through GameData. Expiry takes two steps in a fixed order:
 * ClockAt moves the clock, then OnDailyRefresh makes the managers compare end times with it.
 */
#include <functional>
#include <map>

#include "Cfg/ConfigTable.h"
#include "Core/MainSceneManager.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "EconomyFixture.h"
#include "SystemModule/QuestManager.h"
#include "SystemModule/ShopManager.h"

using Cfg::ConfigTable;
using Cfg::Quests::QuestTargetType;
using Cfg::Quests::QuestType;
using Core::EventSystem::Events;
using SystemModule::QuestManager;
using SystemModule::ShopManager;

namespace {

using economytest::EconomyTest;

// Game clock readings in UTC+8, where the day turns at the refresh hour (5 o'clock).
constexpr double kFridayNoon = 1799380800;         // Friday 2027-01-08 12:00
// 17 hours after kFridayNoon: 1799380800 + 61200. A daily period that holds Friday noon therefore
// ends one second earlier, at 1799441999.
constexpr double kSaturdayRefresh = 1799442000;    // Saturday 05:00
constexpr double kNextMondayRefresh = 1799614800;  // Monday 2027-01-11 05:00, a new week
constexpr double kDay = 86400;

class QuestManagerTest : public EconomyTest {
protected:
    // The clock is set before the manager exists, so the manager never starts against an unset
    // period. The assertion matters because a disabled manager ignores events, which would make
    // later failures misleading.
    void SetUp() override {
        EconomyTest::SetUp();
        ClockAt(kFridayNoon);
        manager = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        ASSERT_TRUE(manager->IsActiveAndEnabled());
    }
    // The game clock reads now, and the periods are those the main-scene clock keeps for it.
    static void ClockAt(double now) {
        // The whole reading goes into the saved time and the play time is zeroed, so nothing is
        // added on top of now. CalcTime comes last because the periods have to follow the new
        // reading.
        p().Record.LastSaveTime = now;
        p().Record.CurrentPlayTime = 0;
        Core::MainSceneManager::CalcTime();
    }
    static const Cfg::Quests::Quest& Row(int id) { return ConfigTable::QuestTable().Get(id); }
    // Picks the first match in the table's own order, so tests do not depend on fixed quest ids.
    // ADD_FAILURE is used because a fatal assertion cannot return a value; on no match the test is
    // marked failed but runs on with id 0.
    static int FirstQuest(QuestTargetType type, QuestType questType) {
        for (const auto& [id, q] : ConfigTable::QuestTable())
            if (q.TargetType == type && q.QuestType == questType) return id;
        ADD_FAILURE() << "no such quest in the table";
        return 0;
    }

    QuestManager* manager = nullptr;
};

TEST_F(QuestManagerTest, EachEventAdvancesTheQuestsOfItsTargetTypes) {
    using T = QuestTargetType;
    // One event and the progress it should bring per target type. A type left out of the map is
    // expected to stay at 0, so each case also catches an event that advances the wrong quests.
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::map<QuestTargetType, double> progress;
    };
    const std::vector<Case> cases{
        {"TapAttack", [] { Events::OnTapAttack.Invoke(); }, {{T::TapAttack, 1}}},
        {"MoneyIncrease", [] { Events::OnMoneyIncrease.Invoke(BFN(70)); }, {{T::GetMoney, 70}}},
        {"MoneyReduce", [] { Events::OnMoneyReduce.Invoke(BFN(30)); }, {{T::UseMoney, 30}}},
        {"SoulStorageIncrease",
         [] { Events::OnSoulStorageIncrease.Invoke(BFN(4)); },
         {{T::GetSoulStorage, 4}}},
        {"SoulReduce", [] { Events::OnSoulReduce.Invoke(BFN(6)); }, {{T::UseSoul, 6}}},
        {"SkillPointIncrease", [] { Events::OnSkillPointIncrease.Invoke(2); }, {{T::GetSkillPoint, 2}}},
        {"KillEnemy", [] { Events::OnKillEnemy.Invoke(); }, {{T::KillEnemy, 1}}},
        {"KillElite", [] { Events::OnKillElite.Invoke(); }, {{T::KillElite, 1}}},
        {"KillBoss", [] { Events::OnKillBoss.Invoke(); }, {{T::KillBoss, 1}}},
        {"KillChest", [] { Events::OnKillChest.Invoke(); }, {{T::KillChestMonster, 1}}},
        {"ReincarnationAfter", [] { Events::OnReincarnationAfter.Invoke(); }, {{T::Reincarnation, 1}}},
        {"BubbleTap", [] { Events::OnBubbleTap.Invoke(); }, {{T::TapBubble, 1}}},
        {"LevelUp",
         [] {
             // The event carries no level, so the record is set before it is raised. ReachLv takes
             // the level itself (20), while LvUp counts one level-up.
             GameData::Record().Lv = 20;
             Events::OnLevelUp.Invoke();
         },
         {{T::ReachLv, 20}, {T::LvUp, 1}}},
        {"CriticalAttack", [] { Events::OnCriticalAttack.Invoke(); }, {{T::CriticalCount, 1}}},
        {"ChangeArea",
         [] {
             // Works like the level case: ReachArea takes the highest area from the record,
             // PassArea adds one for the event.
             GameData::Record().MaxAreaNumber = 12;
             Events::OnChangeArea.Invoke();
         },
         {{T::ReachArea, 12}, {T::PassArea, 1}}},
        {"UseSkill", [] { Events::OnUseSkill.Invoke(); }, {{T::UseSkill, 1}}},
        {"DiamondReduce", [] { Events::OnDiamondReduce.Invoke(9); }, {{T::UseDiamond, 9}}},
        {"LvUpEquip", [] { Events::OnLvUpEquip.Invoke(25); }, {{T::LvUpEquipment, 25}}},
        {"EnhanceEquipSuccess", [] { Events::OnEnhanceEquipSuccess.Invoke(); }, {{T::EnhanceEquipment, 1}}},
        {"SummonArtifactSuccess",
         [] {
             // Three entries give a progress of 3. The values 1, 1 and 5 add up to 7, so counting
             // copies or levels instead of distinct artifacts would show.
             p().ArtifactData = {{1, 1}, {2, 1}, {3, 5}};
             Events::OnSummonArtifactSuccess.Invoke();
         },
         {{T::GetArtifact, 3}}},
        {"LvUpArtifact", [] { Events::OnLvUpArtifact.Invoke(40); }, {{T::LvUpArtifact, 40}}},
    };
    for (const Case& c : cases) {
        // Records and the index by target type are dropped together, so no case sees progress from
        // the one before it. The lookup that follows builds them again before the event is raised.
        p().QuestData.clear();
        p().TargetQuestDict.reset();
        GameData::GetQuestDataByTargetType(T::KillEnemy);  // every record, at 0
        c.raise();
        for (const auto& [id, record] : p().QuestData) {
            const auto& row = Row(id);
            const auto it = c.progress.find(row.TargetType);
            // Progress is capped at the row's target. For 70 money, a target of 50 gives 50 and a
            // complete quest, while a target of 100 gives 70 and an open one.
            const BFN expected = BFN::Min(BFN(it == c.progress.end() ? 0.0 : it->second), row.TargetProgress);
            EXPECT_EQ(record.Progress, expected) << c.name << ": quest " << id;
            // The second condition keeps an untouched quest open even if its target were 0, where
            // 0 >= 0 alone would call it complete.
            EXPECT_EQ(record.IsComplete, expected >= row.TargetProgress && expected > BFN::ZERO)
                << c.name << " " << id;
        }
    }
}

TEST_F(QuestManagerTest, ReachingTheTargetCompletesTheQuestLightsItsBadgeAndStops) {
    const int id = FirstQuest(QuestTargetType::GetMoney, QuestType::Achievement);
    const BFN target = Row(id).TargetProgress;
    auto path = Core::RedDot::RedDotNodeConst::GetQuestRedPath(id);
    // The listener does nothing; registering it is the way to get hold of the badge node at the
    // quest's path.
    Core::RedDot::RedDotTreeNode* node = Core::RedDot::RedDotSystem::Instance().AddListener(
        Core::RedDot::RedDotTreeNode::Listener([](int) {}), path);
    ASSERT_NE(node, nullptr);
    // Starting 5 short and adding 10 overshoots by 5, which shows that the surplus is cut off at
    // the target.
    GameData::GetQuestDataById(id).Progress = target - BFN(5);

    Events::OnMoneyIncrease.Invoke(BFN(10));
    EXPECT_EQ(GameData::GetQuestDataById(id).Progress, target);
    EXPECT_TRUE(GameData::GetQuestDataById(id).IsComplete);
    EXPECT_EQ(node->Value(), 1);

    // The badge is cleared by hand so that a second completion would be visible as a 1. Neither an
    // added amount nor a direct set to zero may alter the finished quest.
    node->ChangeValue(0);
    Events::OnMoneyIncrease.Invoke(BFN(10));
    QuestManager::SetProgress(QuestTargetType::GetMoney, BFN::ZERO);
    EXPECT_EQ(GameData::GetQuestDataById(id).Progress, target) << "a completed quest is never touched again";
    EXPECT_EQ(node->Value(), 0);
}

TEST_F(QuestManagerTest, SetProgressCanLowerAndCompletesAtTheTarget) {
    const int id = FirstQuest(QuestTargetType::ReachArea, QuestType::Achievement);
    const BFN target = Row(id).TargetProgress;
    // SetProgress replaces the value instead of adding to it: target - 1 followed by 1 leaves 1,
    // not the target. The quest needs a target above 1, or it would already be complete here.
    QuestManager::SetProgress(QuestTargetType::ReachArea, target - BFN(1));
    QuestManager::SetProgress(QuestTargetType::ReachArea, BFN(1));
    EXPECT_EQ(GameData::GetQuestDataById(id).Progress, BFN(1));
    EXPECT_FALSE(GameData::GetQuestDataById(id).IsComplete);
    QuestManager::SetProgress(QuestTargetType::ReachArea, target + BFN(100));
    EXPECT_EQ(GameData::GetQuestDataById(id).Progress, target);
    EXPECT_TRUE(GameData::GetQuestDataById(id).IsComplete);
}

TEST_F(QuestManagerTest, ExpiredDailyAndWeeklyQuestsReopenAcrossTheRefreshHour) {
    const int daily = FirstQuest(QuestTargetType::KillEnemy, QuestType::Daily);
    const int weekly = FirstQuest(QuestTargetType::KillEnemy, QuestType::Weekly);
    const int achievement = FirstQuest(QuestTargetType::KillEnemy, QuestType::Achievement);
    // Reading back 3 later needs targets of at least 3 in all three rows, since progress stops at
    // the target.
    for (int i = 0; i < 3; ++i)
        Events::OnKillEnemy.Invoke();
    // These references are kept across the refreshes below, so the manager has to reset records in
    // place and not replace them.
    auto& d = GameData::GetQuestDataById(daily);
    auto& w = GameData::GetQuestDataById(weekly);
    auto& a = GameData::GetQuestDataById(achievement);
    // An end time is the last second that still belongs to the period, hence the - 1. A record
    // expires only when the clock is greater than it.
    ASSERT_EQ(d.EndTime, kSaturdayRefresh - 1);
    ASSERT_EQ(w.EndTime, kNextMondayRefresh - 1);
    // Set by hand, so the refresh has to clear both flags as well as the progress.
    d.IsComplete = d.IsReward = true;

    // The last second before the refresh hour still belongs to the day.
    ClockAt(kSaturdayRefresh - 1);
    Events::OnDailyRefresh.Invoke();
    EXPECT_EQ(d.Progress, BFN(3));
    EXPECT_TRUE(d.IsReward);

    // At the refresh hour the daily quest opens again for the new day; the week runs on.
    ClockAt(kSaturdayRefresh);
    // The clock is now one second past the daily end. The record gets a new end 86400 seconds
    // after the old one, while the weekly end is still two days off.
    Events::OnDailyRefresh.Invoke();
    EXPECT_EQ(d.Progress, BFN::ZERO);
    EXPECT_FALSE(d.IsComplete);
    EXPECT_FALSE(d.IsReward);
    EXPECT_EQ(d.EndTime, kSaturdayRefresh + kDay - 1);
    EXPECT_EQ(w.Progress, BFN(3));
    EXPECT_EQ(a.Progress, BFN(3));

    // Monday at the refresh hour the weekly quest reopens too; achievements never do.
    ClockAt(kNextMondayRefresh);
    Events::OnDailyRefresh.Invoke();
    EXPECT_EQ(w.Progress, BFN::ZERO);
    EXPECT_EQ(w.EndTime, kNextMondayRefresh + 7 * kDay - 1);
    EXPECT_EQ(a.Progress, BFN(3));
    // An end time of 0 marks a quest without a period, so the comparison with the clock must not
    // treat it as long expired.
    EXPECT_EQ(a.EndTime, 0);
}

TEST_F(QuestManagerTest, NothingCountsWhileTheComponentIsDisabled) {
    const int id = FirstQuest(QuestTargetType::TapAttack, QuestType::Daily);
    // Events raised while disabled are lost, not queued: after two taps the progress is 1, because
    // only the second was heard.
    manager->SetEnabled(false);
    Events::OnTapAttack.Invoke();
    EXPECT_EQ(GameData::GetQuestDataById(id).Progress, BFN::ZERO);
    manager->SetEnabled(true);
    Events::OnTapAttack.Invoke();
    EXPECT_EQ(GameData::GetQuestDataById(id).Progress, BFN::ONE);
}

TEST_F(QuestManagerTest, ShopCountsExpireOnceTheClockPassesTheirEnd) {
    auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    ASSERT_TRUE(shop->IsActiveAndEnabled());
    // The call returns the running total for the item and gives the entry the end of the current
    // day.
    EXPECT_EQ(GameData::AddShoppingCount(7, 1), 1);
    EXPECT_EQ(GameData::AddShoppingCount(7, 1), 2);
    ASSERT_EQ(p().ShoppingData.at(7).EndTime, kSaturdayRefresh - 1);
    // Planted directly with an end one day later, so a single refresh can be seen to drop item 7
    // and keep item 8.
    p().ShoppingData[8] = {8, 1, kSaturdayRefresh + kDay - 1};

    ClockAt(kSaturdayRefresh - 1);
    Events::OnDailyRefresh.Invoke();
    EXPECT_EQ(GameData::GetShoppingCountById(7), 2) << "kept while its end equals the clock";

    ClockAt(kSaturdayRefresh);
    Events::OnDailyRefresh.Invoke();
    // A missing entry reads as 0, so the count alone cannot tell a removed entry from a zeroed
    // one; the next check shows it is gone.
    EXPECT_EQ(GameData::GetShoppingCountById(7), 0);
    EXPECT_FALSE(p().ShoppingData.contains(7));
    EXPECT_EQ(GameData::GetShoppingCountById(8), 1);

    shop->SetEnabled(false);
    // Item 8 is past its end here, yet still reads 1. Reading a count does not check expiry; only
    // the refresh handler removes entries.
    ClockAt(kSaturdayRefresh + 2 * kDay);
    Events::OnDailyRefresh.Invoke();
    EXPECT_EQ(GameData::GetShoppingCountById(8), 1) << "a disabled shop listens to nothing";
}

}  // namespace
