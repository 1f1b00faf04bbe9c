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

template <class J>
void to_json(J& j, const SkillData& s) {
    j = J::object();
    j["k"] = s.SkillKey;
    j["u"] = s.UnlockLevel;
    j["t"] = s.SkillType;
    j["a"] = s.Affix;
    j["c"] = RecordJson::Float(s.CooldownTime);
    j["r"] = RecordJson::Float(s.CDRemainTime);
    j["e"] = s.Energy;
    j["lue"] = s.lvUpEnergy;
    j["d"] = RecordJson::Float(s.Duration);
    j["lvd"] = RecordJson::Float(s.lvUpDuration);
    j["v"] = RecordJson::Float(s.Value);
    j["luv"] = RecordJson::Float(s.lvUpValue);
    j["l"] = s.Level;
}

template <class J>
void from_json(const J& j, SkillData& s) {
    RecordJson::Read(j, "k", s.SkillKey);
    RecordJson::Read(j, "u", s.UnlockLevel);
    RecordJson::Read(j, "t", s.SkillType);
    RecordJson::Read(j, "a", s.Affix);
    RecordJson::Read(j, "c", s.CooldownTime);
    RecordJson::Read(j, "r", s.CDRemainTime);
    RecordJson::Read(j, "e", s.Energy);
    RecordJson::Read(j, "lue", s.lvUpEnergy);
    RecordJson::Read(j, "d", s.Duration);
    RecordJson::Read(j, "lvd", s.lvUpDuration);
    RecordJson::Read(j, "v", s.Value);
    RecordJson::Read(j, "luv", s.lvUpValue);
    RecordJson::Read(j, "l", s.Level);
}

}  // namespace Data::Model
