/*
 * Makes buffs from two sources, a cast skill or bought goods. Neither sets DurationRemainTime,
 * which stays 0 until the caller starts the countdown.
 */
#include "Data/Model/BuffData.h"

#include "Cfg/Shop/Goods.h"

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

BuffData BuffData::FromGoods(const Cfg::Shop::Goods& goods) {
    using Cfg::Shop::GoodsContent;
    BuffData buff;
    // GoodsBuff is set for all goods, even those that match no case below, so only a present
    // SkillKey tells a real buff.
    buff.SkillType = Enums::SkillType::GoodsBuff;
    buff.Duration = static_cast<float>(goods.GoodsValue);
    switch (goods.GoodsContent) {
        case GoodsContent::DoubleMoney:
            buff.SkillKey = "DoubleMoney";
            break;
        case GoodsContent::TapAttackNoEnergy:
            buff.SkillKey = "TapAttackNoEnergy";
            break;
        case GoodsContent::SkillNoEnergy:
            buff.SkillKey = "SkillNoEnergy";
            break;
        default:
            break;
    }
    return buff;
}

}  // namespace Data::Model
