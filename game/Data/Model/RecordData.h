#pragma once

#include <cstdint>

#include "Data/Model/RecordJson.h"
#include "Misc/BFN.h"

namespace Data::Model {

// Lifetime statistics of the player.
struct RecordData {
    double LastSaveTime = 0;
    // Seconds played: doubles, since a float stops advancing by frame times after a few days.
    double PlayTime = 0;
    std::int32_t MaxAreaNumber = 0;
    std::int32_t ReincarnationCount = 0;
    BFN MoneySum;
    BFN SoulSum;
    BFN ExpSum;
    std::int32_t SkillPointSum = 0;
    std::int32_t Lv = 1;
    BFN KillEnemyNumber;
    BFN KillEliteNumber;
    BFN KillBossNumber;
    BFN KillChestNumber;
    BFN CriticalNumber;
    // Not saved: seconds since the last save; the game clock is LastSaveTime + CurrentPlayTime.
    double CurrentPlayTime = 0;
};

template <class J>
void to_json(J& j, const RecordData& r) {
    j = J::object();
    j["lastSaveTime"] = RecordJson::Double(r.LastSaveTime);
    j["playTime"] = RecordJson::Double(r.PlayTime);
    j["maxAreaNumber"] = r.MaxAreaNumber;
    j["reincarnationCount"] = r.ReincarnationCount;
    j["moneySum"] = r.MoneySum;
    j["soulSum"] = r.SoulSum;
    j["expSum"] = r.ExpSum;
    j["skillPointSum"] = r.SkillPointSum;
    j["lv"] = r.Lv;
    j["killEnemyNumber"] = r.KillEnemyNumber;
    j["killEliteNumber"] = r.KillEliteNumber;
    j["killBossNumber"] = r.KillBossNumber;
    j["killChestNumber"] = r.KillChestNumber;
    j["criticalNumber"] = r.CriticalNumber;
}

template <class J>
void from_json(const J& j, RecordData& r) {
    RecordJson::Read(j, "lastSaveTime", r.LastSaveTime);
    RecordJson::Read(j, "playTime", r.PlayTime);
    RecordJson::Read(j, "maxAreaNumber", r.MaxAreaNumber);
    RecordJson::Read(j, "reincarnationCount", r.ReincarnationCount);
    RecordJson::Read(j, "moneySum", r.MoneySum);
    RecordJson::Read(j, "soulSum", r.SoulSum);
    RecordJson::Read(j, "expSum", r.ExpSum);
    RecordJson::Read(j, "skillPointSum", r.SkillPointSum);
    RecordJson::Read(j, "lv", r.Lv);
    RecordJson::Read(j, "killEnemyNumber", r.KillEnemyNumber);
    RecordJson::Read(j, "killEliteNumber", r.KillEliteNumber);
    RecordJson::Read(j, "killBossNumber", r.KillBossNumber);
    RecordJson::Read(j, "killChestNumber", r.KillChestNumber);
    RecordJson::Read(j, "criticalNumber", r.CriticalNumber);
}

}  // namespace Data::Model
