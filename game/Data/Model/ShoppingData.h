#pragma once

#include <cstdint>

#include "Data/Model/RecordJson.h"

namespace Data::Model {

// Purchases of one limited goods item in the current period.
struct ShoppingData {
    std::int32_t ID = 0;
    std::int32_t Count = 0;
    double EndTime = 0;
};

template <class J>
void to_json(J& j, const ShoppingData& s) {
    j = J::object();
    j["id"] = s.ID;
    j["count"] = s.Count;
    j["endTime"] = RecordJson::Double(s.EndTime);
}

template <class J>
void from_json(const J& j, ShoppingData& s) {
    RecordJson::Read(j, "id", s.ID);
    RecordJson::Read(j, "count", s.Count);
    RecordJson::Read(j, "endTime", s.EndTime);
}

}  // namespace Data::Model
