#pragma once

#include <cstdint>

#include "Data/Model/RecordJson.h"
#include "Misc/BFN.h"

namespace Data::Model {

// Progress of one quest in its current period.
struct QuestData {
    std::int32_t ID = 0;
    BFN Progress;
    bool IsComplete = false;
    bool IsReward = false;
    // End of the daily or weekly period; 0 for achievements.
    double EndTime = 0;
};

// "c", "r" and "e" stay out of the save while false, false and 0.
template <class J>
void to_json(J& j, const QuestData& q) {
    j = J::object();
    j["i"] = q.ID;
    j["p"] = q.Progress;
    if (q.IsComplete) j["c"] = true;
    if (q.IsReward) j["r"] = true;
    if (q.EndTime != 0) j["e"] = RecordJson::Double(q.EndTime);
}

template <class J>
void from_json(const J& j, QuestData& q) {
    RecordJson::Read(j, "i", q.ID);
    RecordJson::Read(j, "p", q.Progress);
    RecordJson::Read(j, "c", q.IsComplete);
    RecordJson::Read(j, "r", q.IsReward);
    RecordJson::Read(j, "e", q.EndTime);
}

}  // namespace Data::Model
