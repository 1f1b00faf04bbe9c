#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Cfg/Players/PlayerAffix.h"
#include "Data/Model/RecordJson.h"
#include "Data/Model/SkillData.h"
#include "Enums/SkillType.h"

namespace Cfg::Shop {
struct Goods;
}

namespace Data::Model {

// One active buff: a skill's timed affix raise or a bought shop buff.
struct BuffData {
    // Name of the SkillKey member; absent for goods that are no buff.
    std::optional<std::string> SkillKey;
    Enums::SkillType SkillType = Enums::SkillType::Damage;
    Cfg::Players::PlayerAffix Affix{};
    float Duration = 0;
    float DurationRemainTime = 0;
    float Value = 0;
    std::int32_t Level = 0;

    static BuffData FromSkillData(const SkillData& skill);
    // A bought buff lasting the goods' value in seconds; goods that are no buff give no key.
    static BuffData FromGoods(const Cfg::Shop::Goods& goods);
};

template <class J>
void to_json(J& j, const BuffData& b) {
    j = J::object();
    if (b.SkillKey)
        j["skillKey"] = *b.SkillKey;
    else
        j["skillKey"] = nullptr;
    j["skillType"] = b.SkillType;
    j["affix"] = b.Affix;
    j["duration"] = RecordJson::Float(b.Duration);
    j["durationRemainTime"] = RecordJson::Float(b.DurationRemainTime);
    j["value"] = RecordJson::Float(b.Value);
    j["level"] = b.Level;
}

template <class J>
void from_json(const J& j, BuffData& b) {
    RecordJson::Read(j, "skillKey", b.SkillKey);
    RecordJson::Read(j, "skillType", b.SkillType);
    RecordJson::Read(j, "affix", b.Affix);
    RecordJson::Read(j, "duration", b.Duration);
    RecordJson::Read(j, "durationRemainTime", b.DurationRemainTime);
    RecordJson::Read(j, "value", b.Value);
    RecordJson::Read(j, "level", b.Level);
}

}  // namespace Data::Model
