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

// The save form, key by key.
template <RecordOf<RecordData> Self, class Field>
void SaveFields(Self& r, Field&& field) {
    field("lastSaveTime", r.LastSaveTime);
    field("playTime", r.PlayTime);
    field("maxAreaNumber", r.MaxAreaNumber);
    field("reincarnationCount", r.ReincarnationCount);
    field("moneySum", r.MoneySum);
    field("soulSum", r.SoulSum);
    field("expSum", r.ExpSum);
    field("skillPointSum", r.SkillPointSum);
    field("lv", r.Lv);
    field("killEnemyNumber", r.KillEnemyNumber);
    field("killEliteNumber", r.KillEliteNumber);
    field("killBossNumber", r.KillBossNumber);
    field("killChestNumber", r.KillChestNumber);
    field("criticalNumber", r.CriticalNumber);
}

template <class J>
void to_json(J& j, const RecordData& r) {
    RecordJson::WriteFields(j, r);
}

template <class J>
void from_json(const J& j, RecordData& r) {
    RecordJson::ReadFields(j, r);
}

}  // namespace Data::Model
