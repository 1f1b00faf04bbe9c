/*
 * Gives the rest of the game one shared, static view of the loaded save and makes quest and
 * shopping records on first need. Nearly every accessor goes through Player, so LoadData must be
 * set first. New records copy the current daily or weekly end time, so those must be up to date
 * before a record is made.
 */
#include "Data/GameData.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"

namespace Data {

PlayerData& GameData::Player() {
    if (!LoadData) throw std::logic_error("no game is loaded");
    return LoadData->Player;
}

std::int32_t GameData::NotOwnedArtifactCount() {
    // Both sizes are made signed before subtracting; unsigned sizes would wrap to a huge number if
    // the player held more entries than the table.
    return static_cast<std::int32_t>(Cfg::ConfigTable::ArtifactDict().size()) -
           static_cast<std::int32_t>(Player().ArtifactData.size());
}

std::vector<Model::QuestData*>* GameData::GetQuestDataByTargetType(Cfg::Quests::QuestTargetType type) {
    PlayerData& player = Player();
    // The index is built once per loaded record and points into the player's quest records, so
    // erasing one of those would leave a dangling pointer here. It is filled in a local map and
    // stored only when complete, so an exception midway leaves no partial index.
    if (!player.TargetQuestDict) {
        // Building the index also makes a record for every quest of the table.
        std::map<Cfg::Quests::QuestTargetType, std::vector<Model::QuestData*>> index;
        for (const auto& [id, quest] : Cfg::ConfigTable::QuestTable())
            index[quest.TargetType].push_back(&GetQuestDataById(id));
        player.TargetQuestDict.emplace(std::move(index));
    }
    auto it = player.TargetQuestDict->find(type);
    return it == player.TargetQuestDict->end() ? nullptr : &it->second;
}

Model::QuestData& GameData::GetQuestDataById(std::int32_t id) {
    auto& records = Player().QuestData;
    if (auto it = records.find(id); it != records.end()) return it->second;
    Model::QuestData record;
    InitQuestData(Cfg::ConfigTable::QuestTable().Get(id), record);
    return records.emplace(id, std::move(record)).first->second;
}

void GameData::InitQuestData(const Cfg::Quests::Quest& quest, Model::QuestData& record) {
    record.ID = quest.Id;
    record.Progress = BFN::ZERO;
    record.IsComplete = false;
    record.IsReward = false;
    // Other quest types keep the EndTime passed in, which is 0 for a fresh record.
    if (quest.QuestType == Cfg::Quests::QuestType::Daily)
        record.EndTime = NowDailyQuestEndTime;
    else if (quest.QuestType == Cfg::Quests::QuestType::Weekly)
        record.EndTime = NowWeeklyQuestEndTime;
}

std::int32_t GameData::GetShoppingCountById(std::int32_t id) {
    const auto& records = Player().ShoppingData;
    auto it = records.find(id);
    return it == records.end() ? 0 : it->second.Count;
}

std::int32_t GameData::AddShoppingCount(std::int32_t id, std::int32_t /*count*/) {
    auto& records = Player().ShoppingData;
    if (auto it = records.find(id); it != records.end()) return ++it->second.Count;
    // Only the first purchase stamps the daily end time; later ones just raise the count.
    records[id] = Model::ShoppingData{id, 1, NowDailyQuestEndTime};
    return 1;
}

void GameData::Reset() {
    PlayerId.clear();
    LoadData.reset();
    IsReincarnation = false;
    IsTapping = false;
    NextRefreshTime = 0;
    NowDailyQuestEndTime = 0;
    NowWeeklyQuestEndTime = 0;
}

}  // namespace Data
