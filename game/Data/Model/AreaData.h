#pragma once

#include <cstdint>

#include "Data/Model/RecordJson.h"
#include "Enums/AreaType.h"

namespace Data::Model {

// The current area: its number, the index of the enemy being fought and how many it holds.
struct AreaData {
    std::int32_t Number = 1;
    std::int32_t Count = 1;
    std::int32_t MaxCount = 10;
    Enums::AreaType Type = Enums::AreaType::General;

    AreaData Clone() const { return *this; }
    bool operator==(const AreaData&) const = default;
};

// The save form, key by key.
template <RecordOf<AreaData> Self, class Field>
void SaveFields(Self& a, Field&& field) {
    field("number", a.Number);
    field("count", a.Count);
    field("maxCount", a.MaxCount);
    field("type", a.Type);
}

template <class J>
void to_json(J& j, const AreaData& a) {
    RecordJson::WriteFields(j, a);
}

template <class J>
void from_json(const J& j, AreaData& a) {
    RecordJson::ReadFields(j, a);
}

}  // namespace Data::Model
