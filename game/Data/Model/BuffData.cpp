#include "Data/Model/BuffData.h"

namespace Data::Model {

BuffData BuffData::FromSkillData(const SkillData& skill) {
    BuffData buff;
    buff.SkillKey = skill.SkillKey;
    buff.SkillType = skill.SkillType;
    buff.Affix = skill.Affix;
    buff.Duration = skill.Duration;
    buff.Value = skill.Value;
    buff.Level = skill.Level;
    return buff;
}

}  // namespace Data::Model
