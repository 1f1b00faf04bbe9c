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

// The save form, key by key.
template <RecordOf<BuffData> Self, class Field>
void SaveFields(Self& b, Field&& field) {
    field("skillKey", b.SkillKey);
    field("skillType", b.SkillType);
    field("affix", b.Affix);
    field("duration", b.Duration);
    field("durationRemainTime", b.DurationRemainTime);
    field("value", b.Value);
    field("level", b.Level);
}

template <class J>
void to_json(J& j, const BuffData& b) {
    RecordJson::WriteFields(j, b);
}

template <class J>
void from_json(const J& j, BuffData& b) {
    RecordJson::ReadFields(j, b);
}

}  // namespace Data::Model
