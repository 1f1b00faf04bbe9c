#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Api/Model/LoadDataVO.h"
#include "Cfg/Quests/QuestTargetType.h"
#include "Data/PlayerData.h"

namespace Cfg::Quests {
struct Quest;
}

namespace Data {

// Static access to the loaded game: the player record, the flags and the game clock.
class GameData {
public:
    static inline std::string PlayerId;
    static inline std::unique_ptr<Api::Model::LoadDataVO> LoadData;
    static inline bool IsReincarnation = false;
    static inline bool IsTapping = false;
    static inline double NextRefreshTime = 0;
    static inline double NowDailyQuestEndTime = 0;
    static inline double NowWeeklyQuestEndTime = 0;

    // Shortcuts into the loaded record; they throw std::logic_error before a game is loaded.
    static PlayerData& Player();
    static Model::AreaData& Area() { return Player().Area; }
    static Model::RecordData& Record() { return Player().Record; }
    static std::map<Cfg::Equips::EquipPart, Model::EquipData>& EquipDict() { return Player().EquipDict; }
    static std::vector<Model::EquipData>& NowEnhanceEquips() { return Player().EnhanceEquipList; }
    static Cfg::Equips::EquipPart NowEnhanceEquipPart() { return Player().NowEnhanceEquipPart(); }
    static std::vector<Model::SkillData>& SkillList() { return Player().SkillList; }
    static std::int32_t NotOwnedArtifactCount();
    // The game clock in Unix seconds: the last save's server time plus the time played since.
    static double NowTime() { return Record().LastSaveTime + Record().CurrentPlayTime; }

    // The records of the quests of that target type, or null when no quest has it.
    static std::vector<Model::QuestData*>* GetQuestDataByTargetType(Cfg::Quests::QuestTargetType type);
    // The player's record of the quest, made when missing.
    static Model::QuestData& GetQuestDataById(std::int32_t id);
    static void InitQuestData(const Cfg::Quests::Quest& quest, Model::QuestData& record);
    static std::int32_t GetShoppingCountById(std::int32_t id);
    // Counts one purchase (count is not used; the shop passes 1) and gives the new count.
    static std::int32_t AddShoppingCount(std::int32_t id, std::int32_t count);

    // Forgets the loaded game and every flag (tests).
    static void Reset();
};

}  // namespace Data
