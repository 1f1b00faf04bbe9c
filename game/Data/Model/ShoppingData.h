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

// The save form, key by key.
template <RecordOf<ShoppingData> Self, class Field>
void SaveFields(Self& s, Field&& field) {
    field("id", s.ID);
    field("count", s.Count);
    field("endTime", s.EndTime);
}

template <class J>
void to_json(J& j, const ShoppingData& s) {
    RecordJson::WriteFields(j, s);
}

template <class J>
void from_json(const J& j, ShoppingData& s) {
    RecordJson::ReadFields(j, s);
}

}  // namespace Data::Model
