#pragma once

#include <optional>
#include <string>

#include "Data/Model/EquipData.h"

// The display name of an equipment piece and its colour by quality.
class EquipUtil {
public:
    // Quality, a blank, advancement prefix and part; none when the quality has no phrase.
    static std::optional<std::string> GenerateEquipName(const Data::Model::EquipData& piece);
    // The name wrapped in its quality's colour: light for light backgrounds, else for dark ones.
    static std::string HandleNameColorByQuality(const Data::Model::EquipData& piece, bool light);
    // Makes EquipData::Name use GenerateEquipName; every name shown passes through here first.
    static void InstallNameRule();
};
