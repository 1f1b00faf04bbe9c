#pragma once

#include "Cfg/Players/PlayerAffix.h"
#include "Data/Model/RecordJson.h"

namespace Data::Model {

// One affix of an equipment piece with its rolled value.
struct AffixModel {
    Cfg::Players::PlayerAffix Affix{};
    float Value = 0;

    AffixModel() = default;
    AffixModel(Cfg::Players::PlayerAffix affix, float value) : Affix(affix), Value(value) {}
    bool operator==(const AffixModel&) const = default;
};

// The save form, key by key.
template <RecordOf<AffixModel> Self, class Field>
void SaveFields(Self& a, Field&& field) {
    field("a", a.Affix);
    field("v", a.Value);
}

template <class J>
void to_json(J& j, const AffixModel& a) {
    RecordJson::WriteFields(j, a);
}

template <class J>
void from_json(const J& j, AffixModel& a) {
    RecordJson::ReadFields(j, a);
}

}  // namespace Data::Model
