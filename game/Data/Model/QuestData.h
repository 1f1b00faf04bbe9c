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

// The save form, key by key; "c", "r" and "e" stay out of it while false, false and 0.
template <RecordOf<QuestData> Self, class Field>
void SaveFields(Self& q, Field&& field) {
    field("i", q.ID);
    field("p", q.Progress);
    field("c", RecordJson::OmitDefault(q.IsComplete));
    field("r", RecordJson::OmitDefault(q.IsReward));
    field("e", RecordJson::OmitDefault(q.EndTime));
}

template <class J>
void to_json(J& j, const QuestData& q) {
    RecordJson::WriteFields(j, q);
}

template <class J>
void from_json(const J& j, QuestData& q) {
    RecordJson::ReadFields(j, q);
}

}  // namespace Data::Model
