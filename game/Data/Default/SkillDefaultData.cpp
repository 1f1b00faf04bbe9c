/*
 * Holds the starting skills as one table, built on the first call and handed out by const
 * reference afterwards. Level is not set here; DataUtil sets it on its copies, and it also fills
 * short saves by position, so the order of the rows matters.
 */
#include "Data/Default/SkillDefaultData.h"

namespace Data::Default {

namespace {

using Cfg::Players::PlayerAffix;
using Enums::SkillType;

// The arguments are mostly bare numbers that convert into each other silently, so a row must
// follow this order exactly. TapDamageBuff, for example, reads: unlock level 10, cooldown 180,
// energy 30 and 1, value 0.5 and 0.1, duration 30 and 1.
Model::SkillData Skill(const char* key, SkillType type, PlayerAffix affix, int unlockLevel, float cooldown,
                       int energy, int lvUpEnergy, float value, float lvUpValue, float duration,
                       float lvUpDuration) {
    Model::SkillData s;
    s.SkillKey = key;
    s.SkillType = type;
    s.Affix = affix;
    s.UnlockLevel = unlockLevel;
    s.CooldownTime = cooldown;
    s.Energy = energy;
    s.lvUpEnergy = lvUpEnergy;
    s.Value = value;
    s.lvUpValue = lvUpValue;
    s.Duration = duration;
    s.lvUpDuration = lvUpDuration;
    return s;
}

}  // namespace

const std::vector<Model::SkillData>& SkillDefaultData::SkillList() {
    static const std::vector<Model::SkillData> list{
        Skill("DirectDamage", SkillType::Damage, PlayerAffix{}, 5, 12, 5, 1, 7, 1, 0, 0),
        Skill("TapDamageBuff", SkillType::AffixBuff, PlayerAffix::TapDamageMultiplier, 10, 180, 30, 1, 0.5f,
              0.1f, 30, 1),
        Skill("DropMoneyBuff", SkillType::AffixBuff, PlayerAffix::DropMoneyMultiplier, 15, 240, 40, 1, 1,
              0.1f, 30, 1),
        Skill("FinalDamageBuff", SkillType::AffixBuff, PlayerAffix::FinalDamageMultiplier, 20, 300, 60, 2,
              0.1f, 0.02f, 30, 1),
        Skill("AttackSpeedBuff", SkillType::AffixBuff, PlayerAffix::AttackSpeed, 25, 360, 90, 1, 0.5f, 0.01f,
              30, 1),
    };
    return list;
}

}  // namespace Data::Default
