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

template <class J>
void to_json(J& j, const AffixModel& a) {
    j = J::object();
    j["a"] = a.Affix;
    j["v"] = RecordJson::Float(a.Value);
}

template <class J>
void from_json(const J& j, AffixModel& a) {
    RecordJson::Read(j, "a", a.Affix);
    RecordJson::Read(j, "v", a.Value);
}

}  // namespace Data::Model
