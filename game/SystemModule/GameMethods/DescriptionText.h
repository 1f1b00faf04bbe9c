#pragma once

#include <cstdint>
#include <string>

#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Players/Artifact.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Data/Model/EquipData.h"
#include "Data/Model/SkillData.h"

// The rich-text descriptions the screens show: equipment, affixes, the equipment tooltip, skills,
// artifacts and runes. Pure: they read their arguments, the loaded player and the tables.
class DescriptionText {
public:
    // "+" or "-" (codes from 5000 up lower a price or a count) when asked, the value in bold, the name.
    static std::string GetAffixDesc(Cfg::Players::PlayerAffix affix, float affixValue, bool containSymbol);
    static void AppendAffixDesc(std::string& out, Cfg::Players::PlayerAffix affix, float affixValue,
                                bool containSymbol);
    static std::string GetEquipDescText(const Data::Model::EquipData& data, bool containTitle,
                                        bool containDamage, bool containNoAffixTip);
    static std::string GetEquipTipText(const Data::Model::EquipData& equip);
    static std::string GetSkillInfoText(const Data::Model::SkillData& data);
    static std::string GetSkillDescText(const Data::Model::SkillData& data);
    static std::string GetArtifactDescText(const Cfg::Players::Artifact& artifactConfig, std::int64_t lv,
                                           bool containTitle);
    static std::string GetRunesDescText(Cfg::Equips::EquipPart part, std::int32_t count);
};
