/*
 * Combines affixes of the same kind in a list and turns an affix value into display text whose
 * unit depends on the kind.
 */
#include "SystemModule/GameMethods/AffixUtil.h"

#include <cstdio>

#include "Misc/DefaultText.h"

using Cfg::Players::PlayerAffix;

// A list filled only through this call holds each affix once, in order of first arrival.
void AffixUtil::MergeAffix(std::vector<Data::Model::AffixModel>& list, const Data::Model::AffixModel& affix) {
    for (Data::Model::AffixModel& entry : list)
        if (entry.Affix == affix.Affix) {
            entry.Value += affix.Value;
            return;
        }
    list.push_back(affix);
}

std::string AffixUtil::ValueToString(PlayerAffix affix, float value) {
    switch (affix) {
        case PlayerAffix::MaxEnergy:
            return Misc::DefaultText(value) + "点";
        case PlayerAffix::BossTime:
            return Misc::DefaultText(value) + "秒";
        case PlayerAffix::EnemyNumber:
            return Misc::DefaultText(value) + "个";
        default:
            break;
    }
    char text[64];
    // These values are stored as fractions: 0.125 becomes "12.50%".
    const float percent = value * 100.0f;
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(percent));
    return text;
}
