/*
 * Starts the main scene on a save with yesterday's leftovers and checks that quests and shop
 * counts are brought up to date. The stale records go into GameData before the load, because the
 * managers work on that shared state. Once both are live, the test reads the same records again
 * and then raises a kill event.
 */
#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/Scenes.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "StartupTestSupport.h"
#include "SystemModule/QuestManager.h"
#include "SystemModule/ShopManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using Data::GameData;

namespace {

class QuestAndShopPartsTest : public StartupTest {};

// Friday 2027-01-08 12:00 in UTC+8; the day ends at 05:00 the next morning.
constexpr double kFridayNoon = 1799380800;
// 04:59:59 on Saturday the 9th, the last second of Friday's game day: 17 hours after kFridayNoon,
// less one second.
constexpr double kSaturdayEnd = 1799442000 - 1;

TEST_F(QuestAndShopPartsTest, TheMainSceneTracksQuestsAndShopCountsFromItsFirstFrames) {
    Core::Scenes::Register();
    GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(kFridayNoon));
    int daily = 0;
    for (const auto& [id, quest] : Cfg::ConfigTable::QuestTable())
        if (quest.QuestType == Cfg::Quests::QuestType::Daily &&
            quest.TargetType == Cfg::Quests::QuestTargetType::KillEnemy) {
            daily = id;
            break;
        }
    // Yesterday's records: the quest half done, one purchase of goods 3.
    auto& record = GameData::GetQuestDataById(daily);
    record.Progress = BFN(40);
    // Noon less seven hours is 05:00, so one second earlier is the last second of Thursday's game
    // day.
    record.EndTime = kFridayNoon - 7 * 3600 - 1;
    GameData::Player().ShoppingData[3] = {3, 1, kFridayNoon - 7 * 3600 - 1};

    engine::SceneManager::LoadAsync("MainScene");
    auto live = [](auto* component) { return component && component->IsActiveAndEnabled(); };
    ASSERT_TRUE(Until([&] {
        engine::GameObject* root = engine::SceneManager::ActiveScene().FindRoot("SceneRoot");
        return root && live(root->GetComponentInChildren<SystemModule::QuestManager>(true)) &&
               live(root->GetComponentInChildren<SystemModule::ShopManager>(true));
    }));
    Frames(3);
    EXPECT_EQ(record.Progress, BFN::ZERO);
    EXPECT_EQ(record.EndTime, kSaturdayEnd) << "reopened for today, whichever part started first";
    EXPECT_FALSE(GameData::Player().ShoppingData.contains(3));

    // Progress was back at zero, so exactly ONE after a single kill means it was counted once, not
    // twice.
    Core::EventSystem::Events::OnKillEnemy.Invoke();
    EXPECT_EQ(record.Progress, BFN::ONE);
}

}  // namespace
