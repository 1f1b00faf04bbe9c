#pragma once

#include <string>
#include <vector>

#include "Cfg/Players/PlayerAffix.h"
#include "Data/Model/AffixModel.h"

// Affix lists of equipment pieces and the text of an affix value.
class AffixUtil {
public:
    // Adds the affix's value to the list's entry of the same affix, or appends the affix.
    static void MergeAffix(std::vector<Data::Model::AffixModel>& list, const Data::Model::AffixModel& affix);
    // Energy, boss time and enemy count as plain numbers with their unit; every other affix as a
    // percentage with two decimals.
    static std::string ValueToString(Cfg::Players::PlayerAffix affix, float value);
};
