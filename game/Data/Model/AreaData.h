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

template <class J>
void to_json(J& j, const AreaData& a) {
    j = J::object();
    j["number"] = a.Number;
    j["count"] = a.Count;
    j["maxCount"] = a.MaxCount;
    j["type"] = a.Type;
}

template <class J>
void from_json(const J& j, AreaData& a) {
    RecordJson::Read(j, "number", a.Number);
    RecordJson::Read(j, "count", a.Count);
    RecordJson::Read(j, "maxCount", a.MaxCount);
    RecordJson::Read(j, "type", a.Type);
}

}  // namespace Data::Model
