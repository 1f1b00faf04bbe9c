#pragma once

#include <cstdint>
#include <string>

#include "Cfg/Players/PlayerAffix.h"
#include "Data/Model/RecordJson.h"
#include "Enums/SkillType.h"

namespace Data::Model {

// One skill of the player. SkillKey holds the name of a SkillKey member.
struct SkillData {
    std::string SkillKey;
    std::int32_t UnlockLevel = 0;
    Enums::SkillType SkillType = Enums::SkillType::Damage;
    Cfg::Players::PlayerAffix Affix{};
    float CooldownTime = 0;
    float CDRemainTime = 0;
    std::int32_t Energy = 0;
    std::int32_t lvUpEnergy = 0;
    float Duration = 0;
    float lvUpDuration = 0;
    float Value = 0;
    float lvUpValue = 0;
    std::int32_t Level = 0;
    // Not saved: the skill-point price of the next level, quoted by the skill panel.
    std::int32_t lvUpPoint = 0;
};

// The save form, key by key.
template <RecordOf<SkillData> Self, class Field>
void SaveFields(Self& s, Field&& field) {
    field("k", s.SkillKey);
    field("u", s.UnlockLevel);
    field("t", s.SkillType);
    field("a", s.Affix);
    field("c", s.CooldownTime);
    field("r", s.CDRemainTime);
    field("e", s.Energy);
    field("lue", s.lvUpEnergy);
    field("d", s.Duration);
    field("lvd", s.lvUpDuration);
    field("v", s.Value);
    field("luv", s.lvUpValue);
    field("l", s.Level);
}

template <class J>
void to_json(J& j, const SkillData& s) {
    RecordJson::WriteFields(j, s);
}

template <class J>
void from_json(const J& j, SkillData& s) {
    RecordJson::ReadFields(j, s);
}

}  // namespace Data::Model
